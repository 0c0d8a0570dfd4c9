#include "placement.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

#include "bad_transcript.h"
#include "phrases.h"
#include "timeline.h"

namespace diagram {

namespace {

using phrase::Object;

// A row object is a pointer and an int, padded to the pointer's alignment.
constexpr std::uint64_t kRowObjectWith4BytePointer = 8;
constexpr std::uint64_t kRowObjectWith8BytePointer = 16;
constexpr Address kLastAddress = std::numeric_limits<Address>::max();
constexpr Address kLastOf4BytePointers = std::numeric_limits<std::uint32_t>::max();

constexpr Object kGridObject{Object::Kind::kGrid, 0};
constexpr Object kRowArrayObject{Object::Kind::kRowArray, 0};
constexpr Object kRowArrayAllocation{Object::Kind::kRowArrayAllocation, 0};
constexpr Object row_object(std::int64_t k) { return {Object::Kind::kRowObject, k}; }
constexpr Object block_object(std::int64_t k) { return {Object::Kind::kBlock, k}; }

// One object of the run, from its first byte to its last, and the line that made it.
struct Placed {
  Object object;
  Address first = 0;
  Address last = 0;
  LineNumber line = 0;
};

// Refuses the later line of two objects that share bytes.
[[noreturn]] void refuse_overlap(const Placed& a, const Placed& b) {
  const Placed& later = a.line > b.line ? a : b;
  const Placed& earlier = a.line > b.line ? b : a;
  refuse(later.line, phrase::apart(later.object, later.first, later.last, earlier.object,
                                   earlier.first, earlier.last));
}

// The checks of one run, in the order the demo's lines place its parts;
// each refuses the line that placed the part at fault.
class Placement {
 public:
  explicit Placement(const Run& run) : run_(run) {}

  void check() const;

 private:
  void check_header() const;
  void check_grid() const;
  void check_row(std::int64_t k) const;
  void check_row_object(std::int64_t k, LineNumber line) const;
  // Refuses `line` unless the object of `size` bytes at `first` lies within
  // what the run's pointers hold.
  void check_reach(const Object& object, Address first, std::uint64_t size, LineNumber line) const;
  void check_apart() const;
  void check_blocks_apart(const std::vector<Address>& sorted) const;
  void check_apart_from_blocks(const Placed& placed, const std::vector<Address>& sorted) const;

  [[nodiscard]] Address block_of(std::int64_t k) const {
    return run_.blocks[static_cast<std::size_t>(k)];
  }
  // Row k's storage line: the storage lines follow the header's two lines.
  [[nodiscard]] LineNumber storage_line(std::int64_t k) const {
    return run_.row_array_line + 2 + static_cast<LineNumber>(k);
  }
  [[nodiscard]] Address last_address() const {
    return run_.row_size == kRowObjectWith4BytePointer ? kLastOf4BytePointers : kLastAddress;
  }

  const Run& run_;
};

void Placement::check() const {
  if (run_.row_array_line == 0) {
    return;  // the header is not read: no part can be measured yet
  }
  check_header();
  check_grid();
  const std::int64_t with_blocks = run_.rows_with_blocks();
  for (std::int64_t k = 0; k < with_blocks; ++k) {
    check_row(k);
  }
  // The rows without a block follow in the row array: the last, which the
  // unwinding's first line destroys, reaches furthest.
  if (run_.rows > with_blocks) {
    check_row_object(run_.rows - 1, unwinding_line(run_).value_or(run_.row_array_line));
  }
  check_apart();
}

void Placement::check_header() const {
  const Address row0 = run_.row_array;
  const Address row1 = row0 + run_.row_size;
  const LineNumber line = run_.row_array_line;
  if (!(row1 > row0 && (run_.row_size == kRowObjectWith4BytePointer ||
                        run_.row_size == kRowObjectWith8BytePointer))) {
    refuse(line, phrase::row_spacing(row0, row1));
  }
  if (row0 == 0) {
    refuse(line, phrase::not_null(kRowArrayObject));
  }
  if (row0 % run_.pointer_size() != 0) {
    refuse(line, phrase::aligned(kRowArrayObject, run_.pointer_size(), row0));
  }
  // Array1D has a destructor: new[] keeps the count of rows just before row 0.
  if (row0 <= run_.count_size()) {
    refuse(line, phrase::count_above_null(run_.count_size(), row0));
  }
  if (row1 > last_address()) {
    refuse(line, phrase::within_pointer_reach(kRowArrayObject, run_.pointer_size(), row1));
  }
}

// The grid is a pointer and an int too: one row object's size and alignment.
void Placement::check_grid() const {
  const Address grid = run_.grid;
  if (grid == 0) {
    refuse(run_.grid_line, phrase::not_null(kGridObject));
  }
  if (grid % run_.pointer_size() != 0) {
    refuse(run_.grid_line, phrase::aligned(kGridObject, run_.pointer_size(), grid));
  }
  check_reach(kGridObject, grid, run_.row_size, run_.grid_line);
}

void Placement::check_row_object(std::int64_t k, LineNumber line) const {
  if (static_cast<std::uint64_t>(k + 1) * run_.row_size - 1 > kLastAddress - run_.row_array) {
    refuse(line, phrase::below_top(row_object(k)));
  }
  check_reach(row_object(k), run_.row_address(k), run_.row_size, line);
}

void Placement::check_row(std::int64_t k) const {
  const LineNumber line = storage_line(k);
  check_row_object(k, line);
  if (run_.cols == 0) {
    return;
  }
  const Address first = block_of(k);
  if (first == 0) {
    refuse(line, phrase::not_null(block_object(k)));
  }
  if (first % kIntSize != 0) {
    refuse(line, phrase::aligned(block_object(k), kIntSize, first));
  }
  check_reach(block_object(k), first, run_.block_size(), line);
}

void Placement::check_reach(const Object& object, Address first, std::uint64_t size,
                            LineNumber line) const {
  if (size - 1 > kLastAddress - first) {
    refuse(line, phrase::below_top(object));
  }
  const Address last = first + (size - 1);
  if (last > last_address()) {
    refuse(line, phrase::within_pointer_reach(object, run_.pointer_size(), last));
  }
}

// No two objects share a byte: the blocks among themselves, then the grid
// and the row array with the blocks and with each other. One sorted copy of
// the blocks' addresses is all it keeps; names are made only to refuse.
void Placement::check_apart() const {
  std::vector<Address> sorted;
  if (run_.cols > 0) {
    sorted = run_.blocks;
    std::sort(sorted.begin(), sorted.end());
    check_blocks_apart(sorted);
  }
  const Placed grid{kGridObject, run_.grid, run_.grid + (run_.row_size - 1), run_.grid_line};
  check_apart_from_blocks(grid, sorted);
  // new[]'s count before row 0 is part of the row array's allocation, rows or none.
  const Placed row_array{kRowArrayAllocation, run_.row_array_allocation(),
                         run_.row_array_allocation() + (run_.row_array_bytes() - 1),
                         run_.row_array_line};
  check_apart_from_blocks(row_array, sorted);
  if (grid.first <= row_array.last && row_array.first <= grid.last) {
    refuse_overlap(row_array, grid);
  }
}

void Placement::check_blocks_apart(const std::vector<Address>& sorted) const {
  const std::uint64_t size = run_.block_size();
  const auto row_at = [&](Address block, std::int64_t other) {
    std::int64_t k = 0;
    while (block_of(k) != block || k == other) {
      ++k;
    }
    return k;
  };
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i] - sorted[i - 1] < size) {
      const std::int64_t lower = row_at(sorted[i - 1], -1);
      const std::int64_t upper = row_at(sorted[i], lower);
      refuse_overlap(
          {block_object(lower), sorted[i - 1], sorted[i - 1] + (size - 1), storage_line(lower)},
          {block_object(upper), sorted[i], sorted[i] + (size - 1), storage_line(upper)});
    }
  }
}

void Placement::check_apart_from_blocks(const Placed& placed,
                                        const std::vector<Address>& sorted) const {
  // The blocks do not overlap each other: only the last one starting at or
  // before placed.last can reach placed.first.
  const auto after = std::upper_bound(sorted.begin(), sorted.end(), placed.last);
  if (after == sorted.begin()) {
    return;
  }
  const Address block = *std::prev(after);
  const Address block_last = block + (run_.block_size() - 1);
  if (block_last >= placed.first) {
    std::int64_t k = 0;
    while (block_of(k) != block) {
      ++k;
    }
    refuse_overlap({block_object(k), block, block_last, storage_line(k)}, placed);
  }
}

}  // namespace

void check_placement(const Run& run) { Placement(run).check(); }

}  // namespace diagram
