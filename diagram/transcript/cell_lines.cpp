/*
 * Keeps one cell line's text in step with the cell it stands for: move_to computes all six fields
 * from a count, while next_row adds one to the running numbers and asks the run for both
 * addresses.
 */
#include "cell_lines.h"

#include "line_reading.h"

namespace diagram {

CellLines::CellLines(const Run& run, std::int64_t cnt, std::string_view line_end)
    : run_(run), text_(lines::kCell, Encoding::kUtf8, line_end) {
  move_to(cnt);
}

void CellLines::move_to(std::int64_t cnt) {
  k_ = cnt / run_.cols;
  // With 4 columns, cnt 6 gives k 1 and p 2.
  p_ = cnt % run_.cols;
  const auto value = static_cast<std::uint64_t>(cnt);
  text_.set(kK, static_cast<std::uint64_t>(k_));
  text_.set(kP, static_cast<std::uint64_t>(p_));
  text_.set(kCnt, value);
  text_.set(kRow, run_.row_address(k_));
  text_.set(kElement, run_.element_address(k_, p_));
  text_.set(kValue, value);
}

void CellLines::next_row() {
  ++k_;
  p_ = 0;
  text_.add<LineText::kDecimal>(kK, 1);
  text_.set(kP, 0);
  text_.add<LineText::kDecimal>(kCnt, 1);
  text_.add<LineText::kDecimal>(kValue, 1);
  text_.set(kRow, run_.row_address(k_));
  text_.set(kElement, run_.element_address(k_, 0));
}

}  // namespace diagram
