#include "columns.h"

#include <algorithm>
#include <array>

#include "demo_literals.h"

namespace diagram {

namespace {

// Hangul Jamo; CJK from the radicals to Yi; Hangul syllables; CJK compatibility
// ideographs; fullwidth forms: the wide characters a three-byte sequence can hold.
constexpr std::array<std::array<char32_t, 2>, 5> kWideRanges{
    {{0x1100, 0x115F}, {0x2E80, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFF00, 0xFF60}}};

bool is_wide(char32_t point) {
  return std::any_of(kWideRanges.begin(), kWideRanges.end(),
                     [point](const auto& range) { return point >= range[0] && point <= range[1]; });
}

// The columns of one character: two when it is wide, none for continuation
// bytes with no lead before them.
std::size_t columns_of_character(std::string_view character) {
  if (is_continuation_byte(character.front())) {
    return 0;
  }
  const std::optional<char32_t> point = three_byte_code_point(character);
  return point && is_wide(*point) ? 2U : 1U;
}

}  // namespace

std::size_t columns(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::string_view character = character_at(utf8, i);
    count += columns_of_character(character);
    i += character.size();
  }
  return count;
}

std::vector<std::string> wrapped_to(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t from = 0;
  while (from < text.size()) {
    const bool literal = text.compare(from, kStopMessage.size(), kStopMessage) == 0;
    const std::size_t blank = text.find(' ', literal ? from + kStopMessage.size() : from);
    const std::size_t end = blank == std::string::npos ? text.size() : blank;
    const std::string word = text.substr(from, end - from);
    if (!line.empty() && columns(line) + 1 + columns(word) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    from = end + 1;
  }
  lines.push_back(line);
  return lines;
}

}  // namespace diagram
