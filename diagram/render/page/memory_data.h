#ifndef ARRAY2D_DEMO_DIAGRAM_MEMORY_DATA_H
#define ARRAY2D_DEMO_DIAGRAM_MEMORY_DATA_H

#include <cstddef>
#include <string>

#include "run.h"

namespace diagram {

// The most regions a page carries of its run's memory map: a few series for
// any allocator that places blocks one after another, so that only blocks
// scattered over thousands of places reach it.
inline constexpr std::size_t kMostCarriedRegions = 2000;

// The run's memory map as JSON for the page's script: the shape it needs to
// check an index and find a row's block, and every region as
// [first, last, kind] (addresses in hex), a series of blocks as [first,
// last, "element", first row, row step, count, stride]. Beyond
// kMostCarriedRegions it keeps the regions about the grid, the row array and
// the drawn rows' blocks, every other stretch of regions one "not-carried".
std::string memory_data(const Run& run, std::size_t most_regions = kMostCarriedRegions);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_MEMORY_DATA_H
