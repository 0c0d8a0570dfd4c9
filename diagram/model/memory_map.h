#ifndef ARRAY2D_DEMO_DIAGRAM_MEMORY_MAP_H
#define ARRAY2D_DEMO_DIAGRAM_MEMORY_MAP_H

// What lies at every address of a run's process, as far as its transcript
// tells: the run's objects and the stretches between them, named as an
// unchecked access there would find them. The landing notes and the page's
// index field both answer from this one map.

#include <cstdint>
#include <vector>

#include "run.h"

namespace diagram {

// What an unchecked access would address.
enum class LandingKind {
  // Bytes between the blocks of two consecutive rows, which Setlen made one
  // after the other: the allocator's own.
  kAllocatorBytes,
  // Bytes between two objects of the run that neither holds, where something
  // the transcript does not show may lie (the output's buffer, say).
  kUnshownBytes,
  kElements,   // elements of another row's block
  kRowObject,  // a row object in the row array
  kGrid,       // arr itself, on the stack
  kUnknown,    // memory the transcript says nothing about
  // Past the top of the address space (past the end) or below address 0
  // (before the start): no address at all, where a walk would wrap.
  kNoAddress,
};

// The kind's name where the diagram hands it to scripts and tests: "allocator",
// "unshown", "element", "row-object", "grid", "unknown", "no-address".
const char* landing_kind_name(LandingKind kind);

// Consecutive bytes first to last (inclusive, so that a region may end at the
// top of the address space) and what they are: the grid (kGrid), the row
// array (kRowObject), blocks (kElements), or a stretch between two objects
// (kAllocatorBytes, kUnshownBytes; kUnknown below the lowest object and above
// the highest). A kElements region is a series: `count` blocks, `stride`
// bytes apart, of rows first_row, first_row + row_step, ... (row_step 1 or
// -1), each followed but the last by the allocator's stride - block size bytes.
struct Region {
  Address first = 0;
  Address last = 0;
  LandingKind kind = LandingKind::kUnknown;
  std::int64_t first_row = 0;
  std::int64_t row_step = 1;
  std::uint64_t count = 1;
  std::uint64_t stride = 0;

  bool operator==(const Region& other) const;
};

// One object or one stretch between two, a block of a series on its own.
struct Place {
  Address first = 0;
  Address last = 0;
  LandingKind kind = LandingKind::kUnknown;
  std::int64_t row = 0;  // kElements: whose block

  bool operator==(const Place& other) const;
};

// The regions of a run, in increasing address order, together covering every
// address from 0 to the top exactly once. Blocks one stride apart whose rows
// count up or down by one make one series, so that a run of millions of rows
// from one allocator is a handful of regions. Objects are those the transcript
// places, which never share a byte.
class MemoryMap {
 public:
  explicit MemoryMap(const Run& run);

  [[nodiscard]] const std::vector<Region>& regions() const { return regions_; }
  [[nodiscard]] std::uint64_t block_size() const { return block_size_; }
  // The object or stretch that holds the byte at `address`.
  [[nodiscard]] Place place_at(Address address) const;

 private:
  void add_object(const Region& object);
  [[nodiscard]] bool extends_series(const Region& block) const;

  std::vector<Region> regions_;
  std::uint64_t block_size_ = 0;
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_MEMORY_MAP_H
