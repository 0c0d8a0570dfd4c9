#ifndef ARRAY2D_DEMO_DIAGRAM_STEPPING_H
#define ARRAY2D_DEMO_DIAGRAM_STEPPING_H

#include <string>

#include "captions.h"
#include "run.h"

namespace diagram {

// Line n of the run's transcript as the demo wrote it, its Korean word in
// UTF-8: remade from what the run holds, so that a page embeds only the
// lines it shows, however large the run.
std::string line_text(const Run& run, LineNumber n);

// The page that steps through the run: one step a drawn line, the lines
// left out together, each with its sentence; the diagram the SVG of the
// whole run, whose parts the page's script marks for each step.
std::string render_page(const Run& run, const Captions& words);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_STEPPING_H
