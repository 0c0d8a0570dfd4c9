#ifndef ARRAY2D_DEMO_DIAGRAM_PLACEMENT_H
#define ARRAY2D_DEMO_DIAGRAM_PLACEMENT_H

#include "run.h"

namespace diagram {

// Checks where the parts of a run lie, as the demo's layout allows them:
// the header's rows one row object (8 or 16 bytes) apart; the row array,
// the grid, every row object and every block at a non-null address aligned
// for its type, below the top of the address space and within what the
// run's pointers hold; no two of them sharing a byte. Throws BadTranscript
// naming the line that placed the first part at fault, in that order.
// A run read only in part is checked as far as it was read: the header once
// its first line is read, the grid with it, and the rows read.
void check_placement(const Run& run);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_PLACEMENT_H
