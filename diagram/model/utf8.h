#ifndef ARRAY2D_DEMO_DIAGRAM_UTF8_H
#define ARRAY2D_DEMO_DIAGRAM_UTF8_H

// The one place that takes UTF-8 apart, for the captions' particles and the
// text form's columns alike. Any bytes are taken: a stray continuation byte
// is a character of its own, so nothing is skipped and nothing read past.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace diagram {

// A byte that continues a character rather than begins one.
bool is_continuation_byte(char c);

// The character of utf8 that starts at byte i: that byte and the continuation
// bytes after it. Stepping from 0 by each character's size visits every byte
// once, whatever the bytes are.
std::string_view character_at(std::string_view utf8, std::size_t i);

// The character utf8 ends in: its last byte that is not a continuation byte,
// and those after it; empty for empty text.
std::string_view last_character(std::string_view utf8);

// The code point of a character that a three-byte lead begins, as every
// Hangul syllable and every wide character a terminal shows is (from its first
// three bytes); nothing for any other.
std::optional<char32_t> three_byte_code_point(std::string_view character);

// One well-formed character: its code point and how many bytes it takes.
struct Decoded {
  char32_t code_point = 0;
  std::size_t size = 0;
};

// The well-formed UTF-8 character that starts at byte i; none where the
// bytes there are no such character (a stray or missing continuation byte,
// an overlong form, a surrogate, or past U+10FFFF).
std::optional<Decoded> well_formed_at(std::string_view bytes, std::size_t i);

// A code point in UTF-8.
std::string utf8_of(char32_t code_point);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_UTF8_H
