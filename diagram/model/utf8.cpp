#include "utf8.h"

namespace diagram {

namespace {

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;
constexpr unsigned char kLeadOf3Mask = 0xF0;
constexpr unsigned char kLeadOf3 = 0xE0;
constexpr unsigned char kPayloadOf3Lead = 0x0F;
constexpr unsigned char kPayloadOfContinuation = 0x3F;
constexpr unsigned kBitsPerContinuation = 6;
constexpr std::size_t kThreeBytes = 3;

}  // namespace

bool is_continuation_byte(char c) {
  return (static_cast<unsigned char>(c) & kContinuationMask) == kContinuation;
}

std::string_view character_at(std::string_view utf8, std::size_t i) {
  std::size_t end = i + 1;
  while (end < utf8.size() && is_continuation_byte(utf8[end])) {
    ++end;
  }
  return utf8.substr(i, end - i);
}

std::string_view last_character(std::string_view utf8) {
  std::size_t start = utf8.size();
  while (start > 0 && is_continuation_byte(utf8[start - 1])) {
    --start;
  }
  return utf8.substr(start > 0 ? start - 1 : 0);
}

std::optional<char32_t> three_byte_code_point(std::string_view character) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(character[at]); };
  if (character.size() < kThreeBytes || (byte(0) & kLeadOf3Mask) != kLeadOf3 ||
      !is_continuation_byte(character[1]) || !is_continuation_byte(character[2])) {
    return std::nullopt;
  }
  char32_t point = byte(0) & kPayloadOf3Lead;
  point = (point << kBitsPerContinuation) | (byte(1) & kPayloadOfContinuation);
  return (point << kBitsPerContinuation) | (byte(2) & kPayloadOfContinuation);
}

}  // namespace diagram
