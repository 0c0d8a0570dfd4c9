#ifndef ARRAY2D_DEMO_DIAGRAM_CELL_LINES_H
#define ARRAY2D_DEMO_DIAGRAM_CELL_LINES_H

#include <cstdint>
#include <string_view>

#include "line_text.h"
#include "run.h"

namespace diagram {

// The cell lines the demo must write for a run whose storage lines are read,
// one cell after another in the order it fills them, each made from the one
// before in place (LineText). Guarantees: text() is the line of cell
// (k(), p()) exactly as the demo prints it, its row's address and its
// element's as the storage lines give them and the value its count, then
// the line end.
class CellLines {
 public:
  // At cell `cnt` (k = cnt / cols, p = cnt % cols) of a run of at least one cell.
  CellLines(const Run& run, std::int64_t cnt, std::string_view line_end);

  // To cell cnt.
  void move_to(std::int64_t cnt);
  // To the next cell, the next row's first after a row's last; after the
  // run's last, text() is no line.
  void next() {
    if (++p_ < run_.cols) {
      text_.add<LineText::kDecimal>(kP, 1);
      text_.add<LineText::kDecimal>(kCnt, 1);
      text_.add<LineText::kDecimal>(kValue, 1);
      text_.add<LineText::kHex>(kElement, kIntSize);
    } else if (k_ + 1 < run_.rows) {
      next_row();
    }
  }

  [[nodiscard]] std::string_view text() const { return text_.text(); }
  [[nodiscard]] std::int64_t k() const { return k_; }
  [[nodiscard]] std::int64_t p() const { return p_; }

 private:
  // The fields of a cell line, as LineText counts them.
  enum Field : std::size_t { kK, kP, kCnt, kRow, kElement, kValue };

  // From a row's last cell to the next row's first.
  void next_row();

  const Run& run_;
  LineText text_;
  std::int64_t k_ = 0;
  std::int64_t p_ = 0;
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_CELL_LINES_H
