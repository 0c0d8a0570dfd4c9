#ifndef ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H
#define ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H

#include <string>

#include "run.h"

namespace diagram {

// The run as a standalone SVG document in UTF-8.
std::string render_svg(const Run& run);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H
