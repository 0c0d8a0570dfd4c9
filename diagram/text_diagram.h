#ifndef ARRAY2D_DEMO_DIAGRAM_TEXT_DIAGRAM_H
#define ARRAY2D_DEMO_DIAGRAM_TEXT_DIAGRAM_H

#include <string>

#include "run.h"

namespace diagram {

// The run as a diagram for a terminal, in UTF-8: the stack on the left, the
// heap on the right, drawn in ASCII so that every terminal lines it up, then
// the order of making, using and destroying with the Korean words.
std::string render_text(const Run& run);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TEXT_DIAGRAM_H
