/*
 * Splits and builds UTF-8 at two levels of strictness. character_at and last_character only ask
 * whether a byte is a continuation byte, so malformed text gets an answer too. well_formed_at
 * checks length, continuation bytes and value against kForms, the table utf8_of takes its lead and
 * size from. Nothing is kept between calls, and returned views point into the caller's bytes,
 * which must outlive them.
 */
#include "utf8.h"

#include <array>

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

// Each form of a character: its lead's bits under the mask, the payload the
// lead carries, and the least code point it may hold (less is overlong).
struct Form {
  unsigned char lead_mask;
  unsigned char lead;
  std::size_t size;
  char32_t least;
};
// Ordered by length, since utf8_of picks an entry by position. No byte matches two entries, so
// well_formed_at can refuse at the first match that fails.
constexpr std::array<Form, 4> kForms{{{0x80, 0x00, 1, 0x0},
                                      {0xE0, 0xC0, 2, 0x80},
                                      {0xF0, 0xE0, 3, 0x800},
                                      {0xF8, 0xF0, 4, 0x10000}}};
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;

}  // namespace

bool is_continuation_byte(char c) {
  return (static_cast<unsigned char>(c) & kContinuationMask) == kContinuation;
}

std::string_view character_at(std::string_view utf8, std::size_t i) {
  // Byte i is taken untested, so inside the text the result is never empty and a stepping loop
  // moves on.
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
  // With start at 0 no lead was found, and the whole text is returned.
  return utf8.substr(start > 0 ? start - 1 : 0);
}

std::optional<char32_t> three_byte_code_point(std::string_view character) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(character[at]); };
  if (character.size() < kThreeBytes || (byte(0) & kLeadOf3Mask) != kLeadOf3 ||
      !is_continuation_byte(character[1]) || !is_continuation_byte(character[2])) {
    return std::nullopt;
  }
  // EA B0 80 gives 0xA, then 0x2B0, then 0xAC00.
  char32_t point = byte(0) & kPayloadOf3Lead;
  point = (point << kBitsPerContinuation) | (byte(1) & kPayloadOfContinuation);
  return (point << kBitsPerContinuation) | (byte(2) & kPayloadOfContinuation);
}

// i must be less than bytes.size(): the lead is read before the length is compared.
std::optional<Decoded> well_formed_at(std::string_view bytes, std::size_t i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  for (const Form& form : kForms) {
    if ((byte(i) & form.lead_mask) != form.lead) {
      continue;
    }
    if (bytes.size() - i < form.size) {
      return std::nullopt;
    }
    char32_t point = byte(i) & static_cast<unsigned char>(~form.lead_mask);
    for (std::size_t k = 1; k < form.size; ++k) {
      if (!is_continuation_byte(bytes[i + k])) {
        return std::nullopt;
      }
      point = (point << kBitsPerContinuation) | (byte(i + k) & kPayloadOfContinuation);
    }
    const bool surrogate = point >= kFirstSurrogate && point <= kLastSurrogate;
    // C0 80 decodes to 0, below the 0x80 its two-byte form starts at, so it is refused as
    // overlong.
    if (point < form.least || surrogate || point > kLastCodePoint) {
      return std::nullopt;
    }
    return Decoded{point, form.size};
  }
  return std::nullopt;
}

std::string utf8_of(char32_t code_point) {
  constexpr char32_t kLastOf1 = 0x7F;
  constexpr char32_t kLastOf2 = 0x7FF;
  constexpr char32_t kLastOf3 = 0xFFFF;
  const Form& form = code_point <= kLastOf1   ? kForms[0]
                     : code_point <= kLastOf2 ? kForms[1]
                     : code_point <= kLastOf3 ? kForms[2]
                                              : kForms[3];
  std::string bytes(form.size, '\0');
  // Filled from the back, six bits at a time, leaving the lead's bits for last: U+AC00 gives 80,
  // B0, then 0xE0 | 0xA = EA.
  for (std::size_t k = form.size - 1; k > 0; --k) {
    bytes[k] = static_cast<char>(kContinuation | (code_point & kPayloadOfContinuation));
    code_point >>= kBitsPerContinuation;
  }
  bytes[0] = static_cast<char>(form.lead | code_point);
  return bytes;
}

}  // namespace diagram
