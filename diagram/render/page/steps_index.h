#ifndef ARRAY2D_DEMO_DIAGRAM_STEPS_INDEX_H
#define ARRAY2D_DEMO_DIAGRAM_STEPS_INDEX_H

#include <string>
#include <vector>

#include "captions.h"
#include "run.h"
#include "timeline.h"

namespace diagram {

// One picture of a folder of every step: the step (one of steps_of(run))
// and the name of its file beside the index.
struct StepPicture {
  Steps step;
  std::string file;
};

// The index of a folder of every step's picture, in the captions' language:
// its title and how the pictures were drawn, then for each step its lines,
// the line as the page shows it, what the line did, and its file, linked,
// and shown too when it is an SVG (`svg`). One HTML document with nothing to
// run and nothing to load but the pictures beside it.
std::string render_steps_index(const Run& run, const std::vector<StepPicture>& pictures,
                               const Captions& words, bool svg);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_STEPS_INDEX_H
