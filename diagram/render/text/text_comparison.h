#ifndef ARRAY2D_DEMO_DIAGRAM_TEXT_COMPARISON_H
#define ARRAY2D_DEMO_DIAGRAM_TEXT_COMPARISON_H

#include <cstddef>
#include <string>

#include "comparison.h"
#include "text_width.h"

namespace diagram {

// Two runs compared, for a terminal, in UTF-8, no line wider than `width`
// columns but those each run's own text form cuts: the title, the key and
// how the runs differ, then each run's picture under its name, side by side
// with their parts on the same lines when both fit in half the width
// uncut, else B's below A's, saying so.
std::string render_text_comparison(const Comparison& comparison, const Captions& captions,
                                   std::size_t width = kDefaultWidth);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TEXT_COMPARISON_H
