#ifndef ARRAY2D_DEMO_DIAGRAM_STORY_H
#define ARRAY2D_DEMO_DIAGRAM_STORY_H

#include <cstdint>
#include <string>
#include <vector>

#include "captions.h"
#include "run.h"

namespace diagram {

// One step of the run: its number in its list (empty for the steps of use,
// which are not counted), the transcript lines that show it, and what happened.
struct Step {
  std::string number;
  std::string lines;
  std::string what;
};

// A list of steps under its heading.
struct StepList {
  std::string heading;
  std::vector<Step> steps;
};

// The order of making, using and destroying, as the transcript's lines show
// it, in the captions' words, shared by both forms of the diagram. Rows left
// out of the drawing make one step that names their number range. When the
// run stopped, nothing was destroyed: the heading says so and has no steps.
// When Setlen ran out of memory, the grid is never finished: nothing is used,
// and the rows are destroyed as its constructor unwinds, the grid never.
struct Story {
  StepList made;
  StepList used;
  StepList destroyed;
  std::vector<std::string> after_destruction;  // what happens with no line of its own, and why
};

Story story_of(const Run& run, const Captions& captions);

// The numbers the diagram marks its boxes with, as in the story's lists.
inline constexpr std::int64_t kGridMade = 1;
inline constexpr std::int64_t kRowArrayMade = 2;
inline constexpr std::int64_t kGridDestroyed = 1;
inline std::int64_t block_made(std::int64_t k) { return 3 + k; }
// The grid's line comes first, unless its constructor failed and it has none.
inline std::int64_t row_destroyed(const Run& run, std::int64_t k) {
  return (run.failed ? 0 : 1) + run.rows - k;
}

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_STORY_H
