#include "quoted.h"

#include <optional>
#include <utility>

#include "charset.h"
#include "utf8.h"

namespace diagram {

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1Control = 0x9F;

// Whether a character is text a line shows as itself: no control character,
// nor a mark that breaks the line, hides or turns the text's direction.
bool is_text(char32_t c) {
  constexpr char32_t kFirstZeroWidth = 0x200B;  // to U+200F, the direction marks
  constexpr char32_t kLastZeroWidth = 0x200F;
  constexpr char32_t kFirstSeparator = 0x2028;  // line and paragraph separators, embeddings
  constexpr char32_t kLastEmbedding = 0x202E;
  constexpr char32_t kFirstIsolate = 0x2066;
  constexpr char32_t kLastIsolate = 0x2069;
  constexpr char32_t kByteOrderMark = 0xFEFF;
  const auto within = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
  return c >= kFirstPrintable && !within(kDelete, kLastC1Control) &&
         !within(kFirstZeroWidth, kLastZeroWidth) && !within(kFirstSeparator, kLastEmbedding) &&
         !within(kFirstIsolate, kLastIsolate) && c != kByteOrderMark;
}

std::string escaped(std::string_view bytes) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  constexpr unsigned kHexBase = 16;
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text += "\\x";
    text += kHexDigits[byte / kHexBase];
    text += kHexDigits[byte % kHexBase];
  }
  return text;
}

// The character at byte i as the message shows it, and the bytes it takes.
// A backslash is itself, as in a Windows path, but where an x follows it: so
// every \x in a message begins an escape.
std::pair<std::string, std::size_t> shown_at(std::string_view bytes, std::size_t i, char quote) {
  if (const std::optional<Decoded> utf8 = well_formed_at(bytes, i)) {
    const std::string_view character = bytes.substr(i, utf8->size);
    const bool escape_like = character == "\\" && bytes.substr(i + 1, 1) == "x";
    const bool plain =
        is_text(utf8->code_point) && !escape_like && character != std::string_view(&quote, 1);
    return {plain ? std::string(character) : escaped(character), utf8->size};
  }
  const std::string_view pair = bytes.substr(i, 2);
  if (const std::optional<char32_t> korean = cp949_character(pair); korean && is_text(*korean)) {
    return {utf8_of(*korean), pair.size()};
  }
  return {escaped(bytes.substr(i, 1)), 1};
}

}  // namespace

std::string quoted(std::string_view bytes, char quote, std::size_t most) {
  std::string text(1, quote);
  std::size_t characters = 0;
  std::size_t i = 0;
  for (; i < bytes.size() && characters < most; ++characters) {
    const auto [shown, size] = shown_at(bytes, i, quote);
    text += shown;
    i += size;
  }
  return text + (i < bytes.size() ? "..." : "") + quote;
}

}  // namespace diagram
