#ifndef ARRAY2D_DEMO_DIAGRAM_COLUMNS_H
#define ARRAY2D_DEMO_DIAGRAM_COLUMNS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "utf8.h"  // character_at, which the writers step through text with

namespace diagram {

// The columns a terminal gives text in UTF-8: two for each Hangul or other
// East Asian wide character, one for any other character.
std::size_t columns(std::string_view utf8);

// The words of text in lines of at most width columns (as columns() counts
// them), broken at blanks; a word wider than width has a line of its own.
// The demo's "Out of index range" counts as one word.
std::vector<std::string> wrapped_to(const std::string& text, std::size_t width);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_COLUMNS_H
