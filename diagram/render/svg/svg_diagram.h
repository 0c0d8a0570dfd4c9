#ifndef ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H
#define ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H

#include <string>

#include "drawing.h"

namespace diagram {

// The drawing as a standalone SVG document in UTF-8, with a title and a
// description in words for a screen reader.
std::string render_svg(const Drawing& drawing);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H
