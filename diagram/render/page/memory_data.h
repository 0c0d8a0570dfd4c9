#ifndef ARRAY2D_DEMO_DIAGRAM_MEMORY_DATA_H
#define ARRAY2D_DEMO_DIAGRAM_MEMORY_DATA_H

#include <cstddef>
#include <string>
#include <vector>

#include "run.h"
#include "timeline.h"

namespace diagram {

// The most regions a page carries of its run's memory map: a few series for
// any allocator that places blocks one after another, so that only blocks
// scattered over thousands of places reach it.
inline constexpr std::size_t kMostCarriedRegions = 2000;

// The run's memory map as JSON for the page's index field: the sizes and
// the row array's address it works out addresses from, the line of the first
// printf, the kinds that are objects or words, and every region as [first,
// last, kind] (addresses in hex) and what its words need: a series of blocks
// as [first, last, "element", first row, row step, count, stride] and, in
// glibc's chunks, [..., word, size word, chunk]; new[]'s count [..., count];
// a size word [..., owner, size word, chunk]; rounding [..., owner, chunk];
// a stretch between objects [..., below, above, amount, likely buffer], an
// owner being ["grid"], ["row-array"], ["block", k] or null. Beyond
// kMostCarriedRegions it keeps the regions about the grid, the row array and
// the drawn rows' blocks, every other stretch of regions one "not-carried".
std::string memory_data(const Run& run, std::size_t most_regions = kMostCarriedRegions);

// What an index meets after each of the page's steps, as JSON: the grid's
// destructor's line, the lines row k's block is made and released on (the
// first row's and the step between rows), the row whose Setlen ran out of
// memory and the line the unwinding begins on, and after each step the grid's
// state, whether every object stands, and the rows' blocks' states in spans.
std::string steps_data(const Run& run, const std::vector<Steps>& steps);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_MEMORY_DATA_H
