#ifndef ARRAY2D_DEMO_DIAGRAM_LANDING_H
#define ARRAY2D_DEMO_DIAGRAM_LANDING_H

// Where an index that the checks refuse would have landed in this run, had
// operator[] not checked it: worked out from the run's own addresses only, so
// it holds for this run and its allocator, not for every run. Every landing
// is exact: an index is named only where it is a whole number of ints from
// the object it reaches and fits in an int, as operator[]'s parameter must.

#include <cstdint>
#include <vector>

#include "memory_map.h"
#include "run.h"

namespace diagram {

// A stretch of consecutive indices, first to last in the direction walked
// (increasing past the end, decreasing before the start), and what they address.
struct Landing {
  std::int64_t first = 0;
  std::int64_t last = 0;
  LandingKind kind = LandingKind::kUnknown;
  std::uint64_t bytes = 0;   // a stretch: how many of its bytes the indices reach
  std::int64_t row = 0;      // kElements, kRowObject: which row
  std::int64_t element = 0;  // kElements: the element `first` addresses
  std::uint64_t offset = 0;  // kRowObject: the byte of the row object `first` addresses
  bool straddles = false;    // the access at `first` does not begin on an int of what it reaches
  // The place the indices reach, the whole of it (a stretch beyond what an
  // int index reaches too), and for arr[len] and arr[-1] what the row object
  // runs on into; the same reach the index field finds.
  Reach reach{};
  // The indices end before the stretch does: an int index reaches no further.
  bool cut = false;

  bool operator==(const Landing& other) const;
  // Whether the indices reach an object of the run: another row's elements,
  // a row object or arr, where a walk ends.
  [[nodiscard]] bool reaches_object() const { return is_object(kind); }
};

// For one drawn row: the indices past its end (len, len + 1, ...) and before its
// start (-1, -2, ...) through every stretch and word of the allocator up to and
// into the nearest object (is_object).
struct RowLandings {
  std::int64_t row = 0;
  std::vector<Landing> past_end;
  std::vector<Landing> before_start;
};

// arr[len] and arr[-1]: one row object past either end of the row array, and
// what it reaches there, as the index field finds it.
struct GridLandings {
  Landing past_end;
  Landing before_start;
};

// For each drawn row that has a block, in the order of run.drawn_rows; from
// the run's map, which those without one make for themselves.
std::vector<RowLandings> row_landings(const Run& run, const MemoryMap& map);
std::vector<RowLandings> row_landings(const Run& run);
GridLandings grid_landings(const Run& run, const MemoryMap& map);
GridLandings grid_landings(const Run& run);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_LANDING_H
