#include "scanner.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "address.h"

namespace diagram {

namespace {

constexpr std::size_t kMaxDecimalDigits = 10;  // INT_MAX has 10

// Digits are found and valued a word at a time: eight bytes as one 64-bit
// number, the first byte lowest, with a branch for each word and none for
// each digit, since a million-cell transcript holds three million addresses.
using Word = std::uint64_t;
constexpr std::size_t kWordBytes = sizeof(Word);
constexpr unsigned kByteBits = 8;
constexpr Word kOnes = 0x0101010101010101;  // 1 in each byte
constexpr unsigned kHighBit = 0x80;
constexpr Word kHighBits = kOnes * kHighBit;  // each byte's high bit
constexpr Word kLowNibbles = kOnes * 0x0F;

// The eight bytes of text from `at`, which holds them, in one load.
Word word_at(std::string_view text, std::size_t at) {
  Word word = 0;
  std::memcpy(&word, &text[at], kWordBytes);
  // Folded at compile time: whether the machine keeps a number's lowest byte first.
  const Word one = 1;
  unsigned char lowest = 0;
  std::memcpy(&lowest, &one, 1);
  return lowest == 1 ? word : __builtin_bswap64(word);
}

// The high bit of each byte of word from `first` to `last`, both ASCII.
constexpr Word bytes_between(Word word, unsigned char first, unsigned char last) {
  const Word low = word & ~kHighBits;  // each byte below 0x80, so that no sum leaves its byte
  const auto at_least = [low](unsigned char c) { return low + kOnes * (kHighBit - c); };
  return at_least(first) & ~at_least(static_cast<unsigned char>(last + 1)) & ~word & kHighBits;
}

constexpr Word decimal_digits(Word word) { return bytes_between(word, '0', '9'); }
constexpr Word hex_digits(Word word) {
  return decimal_digits(word) | bytes_between(word, 'a', 'f');
}

// How many bytes, from the first, have their high bit set in `bits`.
std::size_t leading(Word bits) {
  const Word others = ~bits & kHighBits;
  return others == 0 ? kWordBytes : static_cast<std::size_t>(__builtin_ctzll(others)) / kByteBits;
}

// Each digit of x (one a byte, the first lowest) moved so that the word's
// first `digits` bytes are its last, with zeros before them.
constexpr Word last_digits(Word x, std::size_t digits) {
  return x << (kByteBits * (kWordBytes - digits));
}

// Digits one a byte, the first lowest, joined into one number in `base`:
// each two neighbours, then each two pairs, then the two halves.
constexpr Word joined(Word digits, Word base) {
  constexpr std::array<Word, 3> kLowHalves = {0x00FF00FF00FF00FF, 0x0000FFFF0000FFFF,
                                              0x00000000FFFFFFFF};
  Word x = digits;
  Word scale = base;
  unsigned width = kByteBits;
  for (const Word low_halves : kLowHalves) {
    x = (x * scale + (x >> width)) & low_halves;
    scale *= scale;
    width *= 2;
  }
  return x;
}

// The value of the word's first `digits` bytes (1 to 8), lowercase hex digits.
constexpr Word hex_value(Word word, std::size_t digits) {
  // '0' to '9' are 0x30 to 0x39, 'a' to 'f' 0x61 to 0x66: bit 6 tells a letter, worth 9 more.
  constexpr unsigned kLetterBit = 6;
  constexpr Word kLetter = 9;
  constexpr Word kHexBase = 16;
  const Word values = (word & kLowNibbles) + (word >> kLetterBit & kOnes) * kLetter;
  return joined(last_digits(values, digits), kHexBase);
}

// The value of the word's first `digits` bytes (1 to 8), decimal digits.
constexpr Word decimal_value(Word word, std::size_t digits) {
  constexpr Word kDecimalBase = 10;
  return joined(last_digits(word & kLowNibbles, digits), kDecimalBase);
}

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The first two words of a number's text: the text itself when it holds
// them, else a copy padded with zeros, which no number holds.
std::pair<Word, Word> two_words(std::string_view text) {
  if (text.size() >= 2 * kWordBytes) {
    return {word_at(text, 0), word_at(text, kWordBytes)};
  }
  std::array<char, 2 * kWordBytes> padded{};
  text.copy(padded.data(), padded.size());
  const std::string_view copy(padded.data(), padded.size());
  return {word_at(copy, 0), word_at(copy, kWordBytes)};
}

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
  constexpr unsigned kDigitBits = 4;
  const auto [first, second] = two_words(rest_);
  std::size_t digits = leading(hex_digits(first));
  Address value = digits > 0 ? hex_value(first, digits) : 0;
  if (digits == kWordBytes) {
    const std::size_t more = leading(hex_digits(second));
    value = more > 0 ? value << (kDigitBits * more) | hex_value(second, more) : value;
    digits += more;
  }
  const bool too_long =
      digits == kWidestAddress && rest_.size() > digits && is_hex_digit(rest_[digits]);
  if (digits == 0 || too_long || (rest_[0] == '0' && digits > 1)) {
    return std::nullopt;
  }
  rest_.remove_prefix(digits);
  return value;
}

std::optional<std::int64_t> Scanner::number() {
  static constexpr std::array<Word, 3> kPowersOfTen = {1, 10, 100};
  static_assert(kMaxDecimalDigits - kWordBytes < kPowersOfTen.size());
  const bool negative = !rest_.empty() && rest_[0] == '-';
  const std::string_view text = rest_.substr(negative ? 1 : 0);
  const auto [first, second] = two_words(text);
  std::size_t digits = leading(decimal_digits(first));
  Word magnitude = digits > 0 ? decimal_value(first, digits) : 0;
  if (digits == kWordBytes) {
    const std::size_t more = leading(decimal_digits(second));
    if (more > kMaxDecimalDigits - kWordBytes) {
      return std::nullopt;
    }
    magnitude =
        more > 0 ? magnitude * kPowersOfTen.at(more) + decimal_value(second, more) : magnitude;
    digits += more;
  }
  if (digits == 0 || (text[0] == '0' && (digits > 1 || negative))) {
    return std::nullopt;
  }
  rest_.remove_prefix((negative ? 1 : 0) + digits);
  const auto value = static_cast<std::int64_t>(magnitude);
  return negative ? -value : value;
}

}  // namespace diagram
