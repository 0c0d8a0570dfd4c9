#include "columns.h"

#include <algorithm>
#include <array>

#include "words.h"

namespace diagram {

namespace {

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;
constexpr unsigned char kLeadOf3Mask = 0xF0;
constexpr unsigned char kLeadOf3 = 0xE0;
constexpr unsigned char kPayloadOf3Lead = 0x0F;
constexpr unsigned char kPayloadOfContinuation = 0x3F;
constexpr unsigned kBitsPerContinuation = 6;
// Hangul Jamo; CJK from the radicals to Yi; Hangul syllables; CJK compatibility
// ideographs; fullwidth forms: the wide characters a three-byte sequence can hold.
constexpr std::array<std::array<char32_t, 2>, 5> kWideRanges{
    {{0x1100, 0x115F}, {0x2E80, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFF00, 0xFF60}}};

bool is_continuation(char c) {
  return (static_cast<unsigned char>(c) & kContinuationMask) == kContinuation;
}

// The code point of the three-byte sequence at text[i].
char32_t three_byte_code_point(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  char32_t point = byte(i) & kPayloadOf3Lead;
  point = (point << kBitsPerContinuation) | (byte(i + 1) & kPayloadOfContinuation);
  return (point << kBitsPerContinuation) | (byte(i + 2) & kPayloadOfContinuation);
}

bool is_wide(char32_t point) {
  return std::any_of(kWideRanges.begin(), kWideRanges.end(),
                     [point](const auto& range) { return point >= range[0] && point <= range[1]; });
}

}  // namespace

std::size_t columns(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (is_continuation(utf8[i])) {
      continue;
    }
    const bool three_bytes =
        (static_cast<unsigned char>(utf8[i]) & kLeadOf3Mask) == kLeadOf3 && i + 2 < utf8.size();
    count += three_bytes && is_wide(three_byte_code_point(utf8, i)) ? 2U : 1U;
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
