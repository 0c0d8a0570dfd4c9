#include "scanner.h"

#include <array>
#include <cstddef>

#include "address.h"

namespace diagram {

namespace {

constexpr std::size_t kMaxDecimalDigits = 10;  // INT_MAX has 10
constexpr int kHexBase = 16;
constexpr int kDecimalBase = 10;

constexpr int kNotADigit = -1;
constexpr std::size_t kByteValues = 256;

// The value of each byte as a lowercase hex digit, or kNotADigit: a table,
// since a million-cell transcript holds three million addresses.
constexpr std::array<int, kByteValues> kHexDigitValues = [] {
  std::array<int, kByteValues> values{};
  for (int& value : values) {
    value = kNotADigit;
  }
  int digit = 0;
  for (const char c : std::string_view("0123456789abcdef")) {
    values.at(static_cast<unsigned char>(c)) = digit++;
  }
  return values;
}();

int hex_digit(char c) { return kHexDigitValues.at(static_cast<unsigned char>(c)); }

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<TextEncoding> encoding_of(std::string_view first_line) {
  constexpr std::size_t kUtf16 = 2;
  constexpr std::size_t kUtf32 = 4;
  const auto starts = [&](std::string_view bytes) {
    return first_line.substr(0, bytes.size()) == bytes;
  };
  // UTF-32's little-endian mark begins as UTF-16's does: it is looked for first.
  if (starts(kUtf8Mark)) {
    return TextEncoding{1, false, true};
  }
  if (starts(std::string_view("\xFF\xFE\0\0", kUtf32))) {
    return TextEncoding{kUtf32, true, true};
  }
  if (starts(std::string_view("\0\0\xFE\xFF", kUtf32))) {
    return TextEncoding{kUtf32, false, true};
  }
  if (starts("\xFF\xFE")) {
    return TextEncoding{kUtf16, true, true};
  }
  if (starts("\xFE\xFF")) {
    return TextEncoding{kUtf16, false, true};
  }
  // The demo's first line is ASCII: zero bytes beside each character are
  // UTF-32 when three stand with it, UTF-16 when one does.
  const auto zero = [&](std::size_t i) { return i < first_line.size() && first_line[i] == '\0'; };
  const auto character = [&](std::size_t i) { return i < first_line.size() && !zero(i); };
  if (character(0) && zero(1) && zero(2) && zero(3)) {
    return TextEncoding{kUtf32, true, false};
  }
  if (zero(0) && zero(1) && zero(2) && character(3)) {
    return TextEncoding{kUtf32, false, false};
  }
  if (character(0) && zero(1)) {
    return TextEncoding{kUtf16, true, false};
  }
  if (zero(0) && character(1)) {
    return TextEncoding{kUtf16, false, false};
  }
  return std::nullopt;
}

bool Scanner::literal(std::string_view text) {
  if (rest_.substr(0, text.size()) != text) {
    return false;
  }
  rest_.remove_prefix(text.size());
  return true;
}

std::optional<Encoding> Scanner::word(const KoreanWord& word) {
  if (literal(word.cp949)) {
    return Encoding::kCp949;
  }
  if (literal(word.utf8)) {
    return Encoding::kUtf8;
  }
  return std::nullopt;
}

std::optional<Address> Scanner::address() {
  std::size_t digits = 0;
  Address value = 0;
  for (int digit = 0; digits < rest_.size() && (digit = hex_digit(rest_[digits])) != kNotADigit;
       ++digits) {
    if (digits == kWidestAddress) {
      return std::nullopt;
    }
    value = value * kHexBase + static_cast<Address>(digit);
  }
  if (digits == 0 || (rest_[0] == '0' && digits > 1)) {
    return std::nullopt;
  }
  rest_.remove_prefix(digits);
  return value;
}

std::optional<std::int64_t> Scanner::number() {
  const bool negative = !rest_.empty() && rest_[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  std::size_t end = first;
  std::int64_t magnitude = 0;
  while (end < rest_.size() && is_decimal_digit(rest_[end])) {
    magnitude = magnitude * kDecimalBase + (rest_[end] - '0');
    ++end;
    if (end - first > kMaxDecimalDigits) {
      return std::nullopt;
    }
  }
  const std::size_t digits = end - first;
  if (digits == 0 || (rest_[first] == '0' && (digits > 1 || negative))) {
    return std::nullopt;
  }
  rest_.remove_prefix(end);
  return negative ? -magnitude : magnitude;
}

}  // namespace diagram
