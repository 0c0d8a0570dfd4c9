#include "line_text.h"

#include <limits>
#include <stdexcept>

namespace diagram {

// Adds amount to the number written in text from `first` to `end`, in base
// Base, digit by digit from the last, as long addition does (so that no sum
// overflows, whatever the amount); returns what is still to add past the
// first digit.
template <std::uint64_t Base>
std::uint64_t LineText::add_digits(std::string& text, std::size_t first, std::size_t end,
                                   std::uint64_t amount) {
  for (std::size_t i = end; amount > 0 && i > first;) {
    --i;
    const std::uint64_t sum = digit_value<Base>(text[i]) + amount % Base;
    text[i] = kDigits[sum % Base];
    amount = amount / Base + sum / Base;
  }
  return amount;
}

LineText::LineText(const LineFormat& format, Encoding encoding, std::string_view ending) {
  for (std::size_t i = 0; i < format.size; ++i) {
    const Piece& piece = format.pieces.at(i);
    switch (piece.kind) {
      case Piece::Kind::kText:
        text_ += piece.text;
        break;
      case Piece::Kind::kWord:
        text_ += encoding == Encoding::kCp949 ? piece.word->cp949 : piece.word->utf8;
        break;
      case Piece::Kind::kAddress:
      case Piece::Kind::kNumber:
        if (field_count_ == kMostFields) {
          throw std::logic_error("a line of more fields than a LineText holds");
        }
        fields_.at(field_count_++) = {text_.size(), 1, 0, piece.kind == Piece::Kind::kAddress};
        text_ += '0';
        break;
      case Piece::Kind::kAddressList:
        return;
    }
  }
  text_ += ending;
}

void LineText::set(std::size_t field, std::uint64_t value) {
  // A value a little above the last, as most are, changes only its last digits.
  const std::uint64_t last = fields_.at(field).value;
  if (value >= last) {
    carry(field, value - last);
  } else {
    write(field, value);
  }
}

void LineText::carry(std::size_t field, std::uint64_t amount) {
  Field& f = fields_.at(field);
  const std::size_t end = f.at + f.width;
  const std::uint64_t left = f.hex ? add_digits<kHex>(text_, f.at, end, amount)
                                   : add_digits<kDecimal>(text_, f.at, end, amount);
  if (left > 0) {  // one more digit
    write(field, f.value + amount);
  } else {
    f.value += amount;
  }
}

void LineText::write(std::size_t i, std::uint64_t value) {
  Field& f = fields_.at(i);
  const std::uint64_t base = f.hex ? kHex : kDecimal;
  // The most digits a value has: 20 in decimal, more than its 16 in hex.
  constexpr std::size_t kMostDigits = std::numeric_limits<std::uint64_t>::digits10 + 1;
  std::array<char, kMostDigits> digits{};
  std::size_t first = digits.size();
  std::uint64_t rest = value;
  do {
    digits.at(--first) = kDigits[rest % base];
    rest /= base;
  } while (rest > 0);
  const std::string_view shown(&digits.at(first), digits.size() - first);
  text_.replace(f.at, f.width, shown);
  for (std::size_t later = i + 1; later < field_count_; ++later) {
    fields_.at(later).at = fields_.at(later).at + shown.size() - f.width;
  }
  f.width = shown.size();
  f.value = value;
}

}  // namespace diagram
