#include "typed_index.h"

#include <array>
#include <cctype>
#include <limits>

namespace diagram {

namespace {

constexpr unsigned kBinary = 2;
constexpr unsigned kOctal = 8;
constexpr unsigned kDecimal = 10;
constexpr unsigned kHex = 16;
constexpr unsigned kIntBits = 32;
constexpr unsigned kLongLongBits = 64;
constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

// An integer type a literal may have: its width and signedness.
struct IntType {
  unsigned bits = kIntBits;
  bool is_unsigned = false;

  [[nodiscard]] std::uint64_t largest() const {
    const unsigned value_bits = is_unsigned ? bits : bits - 1;
    return value_bits == kLongLongBits ? kLargest : (std::uint64_t{1} << value_bits) - 1;
  }
};

// The types a literal may have, in the order the language tries them: by its
// suffix, and for an unsuffixed or l or ll one, whether it is decimal (which
// never becomes unsigned unasked).
struct Candidates {
  static constexpr std::size_t kMost = 6;  // int to unsigned long long
  std::array<IntType, kMost> types{};
  std::size_t count = 0;

  void add(unsigned bits, bool is_unsigned) { types.at(count++) = {bits, is_unsigned}; }
};

struct Suffix {
  bool is_unsigned = false;
  int longs = 0;  // 0, 1 (l) or 2 (ll)
};

Candidates candidates(const Suffix& suffix, bool decimal, unsigned long_bits) {
  Candidates found;
  const auto both = [&found, decimal, &suffix](unsigned bits) {
    if (!suffix.is_unsigned) {
      found.add(bits, false);
    }
    if (suffix.is_unsigned || !decimal) {
      found.add(bits, true);
    }
  };
  if (suffix.longs == 0) {
    both(kIntBits);
  }
  if (suffix.longs <= 1) {
    both(long_bits);
  }
  both(kLongLongBits);
  return found;
}

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// u, l, ll, each l in one case, the u before or after them.
std::optional<Suffix> suffix_of(std::string_view text) {
  Suffix suffix;
  const auto take_unsigned = [&text, &suffix] {
    if (!suffix.is_unsigned && (starts_with(text, "u") || starts_with(text, "U"))) {
      suffix.is_unsigned = true;
      text.remove_prefix(1);
    }
  };
  take_unsigned();
  if (starts_with(text, "ll") || starts_with(text, "LL")) {
    suffix.longs = 2;
  } else if (starts_with(text, "l") || starts_with(text, "L")) {
    suffix.longs = 1;
  }
  text.remove_prefix(static_cast<std::size_t>(suffix.longs));
  take_unsigned();
  return text.empty() ? std::optional<Suffix>(suffix) : std::nullopt;
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  const int lower = std::tolower(static_cast<unsigned char>(c));
  return lower >= 'a' && lower <= 'z' ? lower - 'a' + static_cast<int>(kDecimal) : -1;
}

// The value of a literal, its sign aside; or why it is no literal.
struct Literal {
  std::uint64_t magnitude = 0;
  IntType type;
  std::optional<IndexRefusal> refused;
};

// Reads one literal: its base from its prefix, its digits with their
// separators, then its suffix, which picks its type.
class LiteralReader {
 public:
  LiteralReader(std::string_view text, unsigned long_bits) : text_(text), long_bits_(long_bits) {}

  Literal read();

 private:
  void prefix();
  bool digits();
  [[nodiscard]] bool is_digit_here() const {
    return at_ < text_.size() && digit_value(text_[at_]) >= 0 &&
           digit_value(text_[at_]) < static_cast<int>(base_);
  }

  std::string_view text_;
  unsigned long_bits_;
  std::size_t at_ = 0;
  unsigned base_ = kDecimal;
  Literal literal_;
};

Literal LiteralReader::read() {
  prefix();
  if (!digits()) {
    return literal_;
  }
  const std::optional<Suffix> suffix = suffix_of(text_.substr(at_));
  if (!suffix) {
    // 08, 0b12: a decimal digit the base lacks, where C++ names the digit.
    const bool decimal_digit = text_[at_] >= '0' && text_[at_] <= '9';
    literal_.refused = decimal_digit ? IndexRefusal::kBadDigit : IndexRefusal::kSuffix;
    return literal_;
  }
  const Candidates types = candidates(*suffix, base_ == kDecimal, long_bits_);
  for (std::size_t i = 0; i < types.count; ++i) {
    if (literal_.magnitude <= types.types.at(i).largest()) {
      literal_.type = types.types.at(i);
      return literal_;
    }
  }
  literal_.refused = IndexRefusal::kTooLarge;
  return literal_;
}

void LiteralReader::prefix() {
  if (text_.size() >= 2 && text_[0] == '0') {
    const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[1])));
    if (kind == 'x' || kind == 'b') {
      base_ = kind == 'x' ? kHex : kBinary;
      at_ = 2;
      return;
    }
  }
  base_ = text_.size() >= 2 && text_[0] == '0' ? kOctal : kDecimal;
}

// The digits, each ' between two of them; false with the reason when they are not.
bool LiteralReader::digits() {
  if (!is_digit_here()) {
    literal_.refused = at_ < text_.size() && digit_value(text_[at_]) >= 0 &&
                               digit_value(text_[at_]) < static_cast<int>(kDecimal)
                           ? IndexRefusal::kBadDigit
                           : IndexRefusal::kNoDigits;
    return false;
  }
  bool too_large = false;
  while (is_digit_here()) {
    const auto digit = static_cast<std::uint64_t>(digit_value(text_[at_++]));
    too_large = too_large || literal_.magnitude > (kLargest - digit) / base_;
    literal_.magnitude = too_large ? 0 : literal_.magnitude * base_ + digit;
    if (at_ < text_.size() && text_[at_] == '\'') {
      ++at_;
      if (!is_digit_here()) {
        literal_.refused = IndexRefusal::kSeparator;
        return false;
      }
    }
  }
  if (too_large) {
    literal_.refused = IndexRefusal::kTooLarge;
    return false;
  }
  return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Whether c goes on the literal that `before` has begun: as C++ takes a
// number, letters, digits, separators, a point, and a sign after an exponent's letter.
bool continues_literal(std::string_view before, char c) {
  if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '\'' || c == '.') {
    return true;
  }
  const char last = before.empty() ? ' ' : before.back();
  return (c == '-' || c == '+') && std::string_view("eEpP").find(last) != std::string_view::npos;
}

// 1.0, 1e3, 0x1p3: a floating-point literal, which no integer index is.
bool is_floating(std::string_view token) {
  const bool hex = starts_with(token, "0x") || starts_with(token, "0X");
  const bool binary = starts_with(token, "0b") || starts_with(token, "0B");
  const std::string_view exponent = hex ? "pP" : binary ? "" : "eE";
  return token.find('.') != std::string_view::npos ||
         (!exponent.empty() && token.find_first_of(exponent) != std::string_view::npos);
}

// Reads arr[k][p] one bracket at a time, blanks allowed between the parts.
class IndexReader {
 public:
  IndexReader(std::string_view text, unsigned long_bits) : text_(text), long_bits_(long_bits) {}

  TypedIndex read();

 private:
  void skip_blanks() {
    while (at_ < text_.size() && is_blank(text_[at_])) {
      ++at_;
    }
  }
  bool take(std::string_view expected) {
    skip_blanks();
    if (text_.substr(at_, expected.size()) != expected) {
      return false;
    }
    at_ += expected.size();
    return true;
  }
  bool bracket(IndexValue& value);

  std::string_view text_;
  unsigned long_bits_;
  std::size_t at_ = 0;
  TypedIndex typed_;
};

TypedIndex IndexReader::read() {
  static_cast<void>(take("arr"));
  if (!bracket(typed_.k) || !bracket(typed_.p) || (skip_blanks(), at_ != text_.size())) {
    if (!typed_.refused) {
      typed_.refused = IndexRefusal::kNotAnIndex;
    }
  }
  return typed_;
}

// One [sign literal], its value as the sign makes it of the literal's type:
// a minus on an unsigned literal wraps round, as C++'s does.
bool IndexReader::bracket(IndexValue& value) {
  if (!take("[")) {
    return false;
  }
  skip_blanks();
  const bool minus = at_ < text_.size() && text_[at_] == '-';
  if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+')) {
    ++at_;
    skip_blanks();
  }
  const std::size_t start = at_;
  while (at_ < text_.size() && continues_literal(text_.substr(start, at_ - start), text_[at_])) {
    ++at_;
  }
  const std::string_view token = text_.substr(start, at_ - start);
  const bool number = !token.empty() && ((token.front() >= '0' && token.front() <= '9') ||
                                         (token.front() == '.' && token.size() > 1));
  if (!number) {
    return false;
  }
  if (is_floating(token)) {
    typed_.refused = IndexRefusal::kFloating;
    typed_.literal = std::string(token);
    return false;
  }
  const Literal literal = LiteralReader(token, long_bits_).read();
  if (literal.refused) {
    typed_.refused = literal.refused;
    typed_.literal = std::string(token);
    return false;
  }
  value = {minus && literal.magnitude != 0, literal.magnitude};
  if (value.negative && literal.type.is_unsigned) {
    const std::uint64_t wrapped = 0 - literal.magnitude;  // 2^64 - magnitude
    value = {false, literal.type.bits == kLongLongBits
                        ? wrapped
                        : wrapped & ((std::uint64_t{1} << literal.type.bits) - 1)};
  }
  return take("]");
}

}  // namespace

const char* index_refusal_name(IndexRefusal refusal) {
  switch (refusal) {
    case IndexRefusal::kNoDigits:
      return "no-digits";
    case IndexRefusal::kBadDigit:
      return "bad-digit";
    case IndexRefusal::kSeparator:
      return "separator";
    case IndexRefusal::kSuffix:
      return "suffix";
    case IndexRefusal::kTooLarge:
      return "too-large";
    case IndexRefusal::kFloating:
      return "floating";
    case IndexRefusal::kNotAnIndex:
      break;
  }
  return "not-an-index";
}

std::string IndexValue::text() const { return (negative ? "-" : "") + std::to_string(magnitude); }

TypedIndex read_index(std::string_view text, unsigned long_bits) {
  return IndexReader(text, long_bits).read();
}

}  // namespace diagram
