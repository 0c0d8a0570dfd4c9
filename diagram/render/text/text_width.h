#ifndef ARRAY2D_DEMO_DIAGRAM_TEXT_WIDTH_H
#define ARRAY2D_DEMO_DIAGRAM_TEXT_WIDTH_H

#include <cstddef>

namespace diagram {

// The terminal width a text diagram fits unless told otherwise.
inline constexpr std::size_t kDefaultWidth = 80;

// The narrowest width whose lines hold an object's box whatever its address:
// "| arr: Array2D @", 16 hex digits and " |". Narrower, the boxes are cut.
inline constexpr std::size_t kNarrowestWidth = 34;

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TEXT_WIDTH_H
