#ifndef ARRAY2D_DEMO_DIAGRAM_SVG_COMPARISON_H
#define ARRAY2D_DEMO_DIAGRAM_SVG_COMPARISON_H

#include <string>

#include "comparison.h"
#include "svg_diagram.h"

namespace diagram {

// Two runs compared, as one standalone SVG document in UTF-8: the heading,
// the key and how the runs differ in words, then each run's picture under
// its name, A's on the left and B's on the right, their columns level so
// that grid stands beside grid, row beside row and block beside block. Each
// picture is a group of its own, data-run="a" or "b". For a page, which
// words the key and the differences itself, only the pictures.
std::string render_svg_comparison(const Comparison& comparison, const Captions& captions,
                                  Legend legend = Legend::kUnderPicture);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_SVG_COMPARISON_H
