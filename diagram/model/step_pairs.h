#ifndef ARRAY2D_DEMO_DIAGRAM_STEP_PAIRS_H
#define ARRAY2D_DEMO_DIAGRAM_STEP_PAIRS_H

// Two runs stepped through together, as a comparison's page steps them. The
// demo writes its lines in one order whatever its shape (the grid, the row
// array, each row's block, each cell in row order, the summary, then the
// grid and its rows from the last), so a step of one run and a step of the
// other tell of the same thing exactly when their lines did the same thing:
// made the same row's block, stored into the same cell, destroyed the same
// row. Runs of one shape pair every step with the step of the same lines; a
// step only one run has (a row or an element the other lacks) is passed over.

#include <vector>

#include "run.h"
#include "timeline.h"

namespace diagram {

// A step of each run that tells of the same thing.
struct StepPair {
  Steps a;
  Steps b;
};

// The steps (steps_of) both runs have, in their order. A stretch of lines left
// out is paired with the other run's stretch after the same step.
std::vector<StepPair> paired_steps(const Run& a, const Run& b);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_STEP_PAIRS_H
