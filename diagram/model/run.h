#ifndef ARRAY2D_DEMO_DIAGRAM_RUN_H
#define ARRAY2D_DEMO_DIAGRAM_RUN_H

// One run of array2d_demo as its transcript tells it: where each object lay,
// what each element held, and the lines that fix where the others fall (the
// timeline gives every line's number from these). Every number here was read
// from the transcript or measured between two numbers read from it.
//
// Addresses belong to the process that wrote the transcript, not to this one,
// so they are plain 64-bit numbers rather than std::uintptr_t: a diagram may
// be drawn on another machine than the run.

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace diagram {

using Address = std::uint64_t;
using LineNumber = std::uint64_t;  // from 1, as an editor counts

// The grid's elements are 32-bit ints, as the demo declares them.
inline constexpr std::uint64_t kIntSize = 4;

// Which of `count` items (rows, or the elements of a row) a diagram draws: all
// of them when they are few, otherwise the first kHead and the last kTail, the
// ones between left out and counted. Leaving out a single item would save
// nothing, so a gap is always at least two items.
class Shown {
 public:
  static constexpr std::int64_t kHead = 3;
  static constexpr std::int64_t kTail = 2;

  explicit Shown(std::int64_t count) : count_(count) {}

  [[nodiscard]] bool elided() const { return count_ > kHead + kTail + 1; }
  [[nodiscard]] std::int64_t left_out() const { return elided() ? count_ - kHead - kTail : 0; }
  [[nodiscard]] bool contains(std::int64_t i) const {
    return !elided() || i < kHead || i >= count_ - kTail;
  }
  // The drawn indices, in increasing order; the gap, if any, follows index kHead - 1.
  [[nodiscard]] std::vector<std::int64_t> indices() const;
  // The indices next to i (0 to count - 1) that are drawn or left out as i is,
  // from the first to the last: i alone when it is drawn, else the whole gap.
  [[nodiscard]] std::int64_t alike_from(std::int64_t i) const { return contains(i) ? i : kHead; }
  [[nodiscard]] std::int64_t alike_to(std::int64_t i) const {
    return contains(i) ? i : count_ - kTail - 1;
  }

 private:
  std::int64_t count_;
};

// One drawn element: where it lay and the value the run stored there.
struct Cell {
  std::int64_t index = 0;
  Address address = 0;
  std::int64_t value = 0;
};

// One drawn row object and its block.
struct Row {
  std::int64_t index = 0;
  Address object = 0;
  std::optional<Address> block;  // element 0; none for a row of no elements
  std::vector<Cell> cells;       // the drawn elements, in increasing order
};

// Out of memory while the grid was being built: Setlen could not get row
// `row`'s block (std::bad_alloc), so the grid's constructor never finished.
// Rows 0 to row - 1 have their blocks. As the exception left the constructor,
// its member arr2 destroyed every row object, the last first, one line each,
// and released the row array; the grid's own destructor never ran, since its
// lifetime never began. The demo's line on standard error is no part of the
// transcript.
struct FailedConstruction {
  std::int64_t row = 0;
};

// Cell (1, 1) read back through each output channel.
struct ReadBack {
  std::int64_t value = 0;
  LineNumber printf_line = 0;
  LineNumber cout_line = 0;
};

// The whole run. rows and cols are those the demo was built with; blocks holds
// element 0 of every row's block (of all rows with one, drawn or not; empty when
// the rows have no elements), from which the distances between blocks are
// measured. A run whose first Setlen failed shows no column count: cols is 0.
struct Run {
  Address grid = 0;            // arr, a local of run, on the stack
  Address row_array = 0;       // row 0, where arr2 points
  std::uint64_t row_size = 0;  // measured: how far apart the header puts rows 0 and 1
  std::int64_t rows = 0;
  std::int64_t cols = 0;
  std::vector<Address> blocks;
  std::vector<Row> drawn_rows;  // Shown(rows).indices(), in that order
  LineNumber grid_line = 0;
  LineNumber row_array_line = 0;   // the first of its two lines
  LineNumber first_cell_line = 0;  // 0 when there is no cell
  LineNumber rule_line = 0;        // the rule after the cell lines
  std::optional<ReadBack> read_back;
  std::optional<LineNumber> stop_line;  // "Out of index range": the process ended there
  std::optional<LineNumber> grid_destroyed_line;
  std::optional<FailedConstruction> failed;  // out of memory while the grid was built

  [[nodiscard]] bool stopped() const { return stop_line.has_value(); }
  // Rows that Setlen gave a block: every row, unless it ran out of memory first.
  [[nodiscard]] std::int64_t rows_with_blocks() const { return failed ? failed->row : rows; }
  // Whether a storage line told the column count: not when the first Setlen failed.
  [[nodiscard]] bool columns_known() const { return !failed || failed->row > 0; }
  [[nodiscard]] std::int64_t cells() const { return rows * cols; }
  // A row object is a pointer and an int, padded to the pointer's alignment:
  // 16 bytes with 8-byte pointers, 8 bytes with 4-byte pointers.
  [[nodiscard]] std::uint64_t pointer_size() const { return row_size / 2; }
  [[nodiscard]] std::uint64_t padding() const { return row_size - pointer_size() - kIntSize; }
  // The width of long, as on Linux and macOS, where it is a pointer's: the
  // transcript does not say whether it was Windows, whose long is 32 bits.
  [[nodiscard]] unsigned long_bits() const {
    return static_cast<unsigned>(pointer_size()) * CHAR_BIT;
  }
  [[nodiscard]] std::uint64_t block_size() const {
    return static_cast<std::uint64_t>(cols) * kIntSize;
  }
  // Array1D has a destructor, so new Array1D[n] stores n in the word just
  // before the row objects (the array cookie of the Itanium and Microsoft
  // C++ ABIs), for delete[] to know how many to destroy: the row array's
  // allocation begins a pointer's width before row 0.
  [[nodiscard]] std::uint64_t count_size() const { return pointer_size(); }
  [[nodiscard]] Address row_array_allocation() const { return row_array - count_size(); }
  // The bytes new[] asks the allocator for: the count and every row object.
  [[nodiscard]] std::uint64_t row_array_bytes() const {
    return count_size() + static_cast<std::uint64_t>(rows) * row_size;
  }
  // Row k's object in the row array. For k outside 0 to rows - 1, where an
  // unchecked arr[k] would look, the arithmetic wrapping as the address's does.
  [[nodiscard]] Address row_address(std::int64_t k) const {
    return row_array + static_cast<std::uint64_t>(k) * row_size;
  }
  // Element p of row k's block, for a run whose rows have elements.
  [[nodiscard]] Address element_address(std::int64_t k, std::int64_t p) const {
    return blocks.at(static_cast<std::size_t>(k)) + static_cast<std::uint64_t>(p) * kIntSize;
  }
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_RUN_H
