#ifndef ARRAY2D_DEMO_DIAGRAM_COUNTED_H
#define ARRAY2D_DEMO_DIAGRAM_COUNTED_H

#include <cstdint>
#include <string>
#include <string_view>

namespace diagram {

// "1 row", "2 rows": a count and its noun, singular or plural.
std::string count_of(std::int64_t n, std::string_view singular, std::string_view plural);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_COUNTED_H
