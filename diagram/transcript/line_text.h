#ifndef ARRAY2D_DEMO_DIAGRAM_LINE_TEXT_H
#define ARRAY2D_DEMO_DIAGRAM_LINE_TEXT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "line_reading.h"
#include "scanner.h"

namespace diagram {

// One line of a format as the demo writes it, kept as text with its fields
// written in place: the line the demo must write next is made from the one
// before in a few byte writes, so that a line as the demo wrote it is
// checked by one comparison, with no parsing. Fields are counted over the
// line's addresses and numbers together, left to right, and hold values of
// at least 0 (none of the lines made here has a negative one). A list adds
// nothing: the text stops where it starts.
class LineText {
 public:
  // The line with its Korean word in `encoding` and every field 0, then `ending`.
  LineText(const LineFormat& format, Encoding encoding, std::string_view ending = {});

  void set(std::size_t field, std::uint64_t value);
  // Raises a field by less than its base: inline, in the base the caller
  // names (kDecimal for a number, kHex for an address), as reading a
  // million-cell run adds four times a line.
  static constexpr std::uint64_t kDecimal = 10;
  static constexpr std::uint64_t kHex = 16;
  template <std::uint64_t Base>
  void add(std::size_t field, std::uint64_t amount) {
    Field& f = fields_.at(field);
    if (f.hex != (Base == kHex) || amount >= Base) {
      carry(field, amount);
      return;
    }
    f.value += amount;
    // From the last digit, carrying at most 1 into each before it.
    for (std::size_t i = f.at + f.width; i > f.at;) {
      --i;
      const std::uint64_t sum = digit_value<Base>(text_[i]) + amount;
      if (sum < Base) {
        text_[i] = kDigits[sum];
        return;
      }
      text_[i] = kDigits[sum - Base];
      amount = 1;
    }
    write(field, f.value);  // one more digit
  }

  [[nodiscard]] std::string_view text() const { return text_; }

 private:
  struct Field {
    std::size_t at = 0;
    std::size_t width = 1;
    std::uint64_t value = 0;
    bool hex = false;
  };
  static constexpr std::string_view kDigits = "0123456789abcdef";
  template <std::uint64_t Base>
  static std::uint64_t digit_value(char c) {
    constexpr std::uint64_t kFirstLetter = 10;
    if (Base == kDecimal || c <= '9') {
      return static_cast<std::uint64_t>(c - '0');
    }
    return static_cast<std::uint64_t>(c - 'a') + kFirstLetter;
  }
  template <std::uint64_t Base>
  static std::uint64_t add_digits(std::string& text, std::size_t first, std::size_t end,
                                  std::uint64_t amount);
  // Any add(): digit by digit, however much carries.
  void carry(std::size_t field, std::uint64_t amount);
  // Field i's digits as they are: in place when the width stays, else the rest moved.
  void write(std::size_t i, std::uint64_t value);

  static constexpr std::size_t kMostFields = 8;
  std::string text_;
  std::array<Field, kMostFields> fields_{};
  std::size_t field_count_ = 0;
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_LINE_TEXT_H
