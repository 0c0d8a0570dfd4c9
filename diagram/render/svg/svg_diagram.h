#ifndef ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H
#define ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H

#include <string>

#include "drawing.h"
#include "run.h"

namespace diagram {

// The drawing as a standalone SVG document in UTF-8, with a title and a
// description in words for a screen reader.
std::string render_svg(const Drawing& drawing);

// The run in English.
std::string render_svg(const Run& run);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H
