#ifndef ARRAY2D_DEMO_DIAGRAM_MEMORY_MAP_H
#define ARRAY2D_DEMO_DIAGRAM_MEMORY_MAP_H

// What lies at every address of a run's process, as far as its transcript
// tells: the run's objects, what C++ and the allocator put beside them for
// certain (new[]'s count; glibc's size words and rounding, where the layout is
// glibc's: chunks.h), and the stretches between, named as an unchecked access
// there would find them. The landing notes, the page's index field and
// --index all answer from this one map.

#include <cstdint>
#include <optional>
#include <vector>

#include "chunks.h"
#include "run.h"

namespace diagram {

// What an unchecked access would address.
enum class LandingKind {
  // Bytes between the blocks of two consecutive rows, which Setlen made one
  // after the other: the allocator's own, of a layout that is not glibc's.
  kAllocatorBytes,
  // Bytes between two objects that the transcript does not show, where
  // something of the process may lie (the C library's output buffer, say).
  kUnshownBytes,
  kElements,    // elements of another row's block
  kRowObject,   // a row object in the row array
  kGrid,        // arr itself, on the stack
  kArrayCount,  // new[]'s count, just before the row array
  kSizeWord,    // glibc's size word, just before an allocation
  kRounding,    // the spare bytes at the end of a glibc chunk
  kUnknown,     // memory the transcript does not show, below or above every object
  // Past the top of the address space (past the end) or below address 0
  // (before the start): no address at all, where a walk would wrap.
  kNoAddress,
};

// The kind's name where the diagram hands it to scripts and tests: "allocator",
// "unshown", "element", "row-object", "grid", "array-count", "size-word",
// "rounding", "unknown", "no-address".
const char* landing_kind_name(LandingKind kind);

// Whether the kind is something that lies there for certain, which a walk
// away from a block ends at: an object of the run or new[]'s count.
bool is_object(LandingKind kind);

// The object a place belongs to, or borders on, as a learner names it: arr,
// the row array (with new[]'s count and its chunk's words), a row's block
// (with its chunk's words); nothing beyond address 0 or the top.
enum class OwnerKind { kNothing, kGrid, kRowArray, kBlock };
struct Owner {
  OwnerKind kind = OwnerKind::kNothing;
  std::int64_t row = 0;  // kBlock

  bool operator==(const Owner& other) const { return kind == other.kind && row == other.row; }
};

// Consecutive bytes first to last (inclusive, so that a region may end at the
// top of the address space) and what they are. A kElements region is a
// series: `count` blocks, `stride` bytes apart, of rows first_row,
// first_row + row_step, ... (row_step 1 or -1), each followed but the last by
// stride - block size bytes: the allocator's, or, in glibc's chunks, the
// block's rounding and the next block's size word (`word` wide, 0 otherwise).
struct Region {
  Address first = 0;
  Address last = 0;
  LandingKind kind = LandingKind::kUnknown;
  std::int64_t first_row = 0;
  std::int64_t row_step = 1;
  std::uint64_t count = 1;
  std::uint64_t stride = 0;
  std::uint64_t word = 0;
  Owner of{};                  // kArrayCount, kSizeWord, kRounding: whose
  std::uint64_t value = 0;     // kArrayCount: the count; kSizeWord: the word
  std::uint64_t chunk = 0;     // kSizeWord, kRounding, a series in glibc's chunks
  bool likely_buffer = false;  // kUnshownBytes: likely the C library's output buffer

  bool operator==(const Region& other) const;
};

// One object or one stretch between two, a block of a series on its own.
struct Place {
  Address first = 0;
  Address last = 0;
  LandingKind kind = LandingKind::kUnknown;
  std::int64_t row = 0;  // kElements: whose block
  Owner of{};            // kArrayCount, kSizeWord, kRounding: whose
  std::uint64_t value = 0;
  std::uint64_t chunk = 0;
  // kUnshownBytes, kAllocatorBytes, kUnknown: what lies on either side.
  Owner below{};
  Owner above{};
  bool likely_buffer = false;

  [[nodiscard]] std::uint64_t bytes() const { return last - first + 1; }
  bool operator==(const Place& other) const;
};

// What `size` bytes from `address` reach: the place that holds the first of
// them; or, when they run on from a stretch into what follows it, that,
// partly; and when they run on from a word or an object into the next, that
// too. An access is partly what it reaches when it begins between two of its ints.
struct Reach {
  Place place{};
  bool partly = false;
  std::optional<Place> then{};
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
  [[nodiscard]] const std::optional<GlibcChunks>& glibc() const { return glibc_; }
  // The object or stretch that holds the byte at `address`.
  [[nodiscard]] Place place_at(Address address) const;
  [[nodiscard]] Reach reach_of(Address address, std::uint64_t size) const;

 private:
  void add_object(const Region& object);
  [[nodiscard]] bool extends_series(const Region& block) const;
  void mark_likely_buffer();
  [[nodiscard]] Place stretch_at(std::size_t i) const;

  std::vector<Region> regions_;
  std::uint64_t block_size_ = 0;
  std::optional<GlibcChunks> glibc_;
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_MEMORY_MAP_H
