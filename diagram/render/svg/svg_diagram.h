#ifndef ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H
#define ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H

#include <string>

#include "drawing.h"

namespace diagram {

// Where the key and the lists of making, use and destroying go: drawn under
// the picture, or left to the page that shows it, which writes them as text.
enum class Legend { kUnderPicture, kLeftToPage };

// The drawing as a standalone SVG document in UTF-8, with a title and a
// description in words for a screen reader.
std::string render_svg(const Drawing& drawing, const Captions& captions,
                       Legend legend = Legend::kUnderPicture);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H
