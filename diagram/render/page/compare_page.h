#ifndef ARRAY2D_DEMO_DIAGRAM_COMPARE_PAGE_H
#define ARRAY2D_DEMO_DIAGRAM_COMPARE_PAGE_H

#include <array>
#include <string>

#include "captions.h"
#include "run.h"

namespace diagram {

// The page that steps through two runs together, A's and B's, read from the
// sources named: one step for each pair of steps both runs have
// (paired_steps), showing both lines; the diagram both runs' pictures side
// by side, whose parts the script sets for each run as of its own line; the
// index field answering for both; how the runs differ as the page's text.
std::string render_compare_page(const Run& a, const Run& b,
                                const std::array<std::string, 2>& sources, const Captions& words);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_COMPARE_PAGE_H
