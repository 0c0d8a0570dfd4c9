#ifndef ARRAY2D_DEMO_DIAGRAM_TEXT_DIAGRAM_H
#define ARRAY2D_DEMO_DIAGRAM_TEXT_DIAGRAM_H

#include <cstddef>
#include <string>

#include "drawing.h"
#include "text_width.h"

namespace diagram {

// The drawing for a terminal, in UTF-8, no line wider than `width` columns:
// the stack on the left and the heap on the right when they fit side by
// side, else the stack above the heap, and a row's block below it when even
// that does not fit; notes wrap, and a line that still does not fit is cut,
// the diagram saying so at its end. Then the order of making, using and
// destroying with the Korean words. Borders and arrows are ASCII.
std::string render_text(const Drawing& drawing, const Captions& captions,
                        std::size_t width = kDefaultWidth);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TEXT_DIAGRAM_H
