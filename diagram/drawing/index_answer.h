#ifndef ARRAY2D_DEMO_DIAGRAM_INDEX_ANSWER_H
#define ARRAY2D_DEMO_DIAGRAM_INDEX_ANSWER_H

#include <string>
#include <string_view>

#include "captions.h"
#include "run.h"

namespace diagram {

// What `array2d_diagram --index` and the page's index field say of an index
// typed as arr[k][p], right after line `at` (1 to last_line(run)): where it
// lands and what the checks make of it, or why C++ would not take it. One
// line, without its line end.
std::string index_answer(const Run& run, const Captions& words, std::string_view typed,
                         LineNumber at);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_INDEX_ANSWER_H
