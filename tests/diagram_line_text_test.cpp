// The lines the reader knows before it reads them, in this process: a line
// kept as text and changed field by field is the line that line_format's
// written() writes from the same fields, as numbers grow a digit or lose one,
// and as addresses reach the top of 64 bits and wrap past it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "line_reading.h"
#include "line_text.h"

namespace {

using diagram::LineText;

// A cell line's fields as LineText counts them, and as LineFields holds them.
enum Field : std::size_t { kK, kP, kCnt, kRow, kElement, kValue };

std::string written_cell(const std::vector<std::uint64_t>& values) {
  diagram::LineFields fields;
  for (const std::size_t number : {kK, kP, kCnt, kValue}) {
    fields.numbers.at(number == kValue ? 3 : number) = static_cast<std::int64_t>(values.at(number));
  }
  fields.addresses = {values.at(kRow), values.at(kElement)};
  return diagram::written(diagram::lines::kCell, fields) + "\r\n";
}

TEST(DiagramLineTextTest, EachChangeWritesTheLineTheDemoWould) {
  struct Change {
    Field field;
    std::uint64_t value;  // set to it, or with `add`, raised by it
    bool add;
  };
  constexpr std::uint64_t kTop = UINT64_MAX;
  const std::vector<Change> changes = {
      {kRow, 0x55aa525c2eb8, false},
      {kElement, 0x55aa525c6ef0, false},
      {kP, 9, false},
      {kP, 1, true},  // a digit more: the fields after it move
      {kCnt, 99999, false},
      {kCnt, 1, true},
      {kValue, 7, false},
      {kElement, 4, true},
      {kElement, 0xfffffffffffffff8, false},  // the top of 64 bits
      {kElement, 4, true},
      {kElement, 4, true},  // past it, as the address wraps
      {kP, 0, false},
      {kCnt, 1000000, false},
      {kK, 999, false},
      {kK, 1, true},
      {kRow, kTop, false},
      {kRow, 16, false},  // fewer digits
      {kRow, 16, true},
      {kValue, 999999995, false},
      {kValue, 9, true},
  };
  LineText text(diagram::lines::kCell, diagram::Encoding::kUtf8, "\r\n");
  std::vector<std::uint64_t> values(6, 0);
  EXPECT_EQ(text.text(), written_cell(values));
  for (const Change& change : changes) {
    if (change.add) {
      const bool hex = change.field == kRow || change.field == kElement;
      hex ? text.add<LineText::kHex>(change.field, change.value)
          : text.add<LineText::kDecimal>(change.field, change.value);
      values.at(change.field) += change.value;
    } else {
      text.set(change.field, change.value);
      values.at(change.field) = change.value;
    }
    EXPECT_EQ(text.text(), written_cell(values))
        << "field " << change.field << ", " << change.value;
  }
}

}  // namespace
