#ifndef ARRAY2D_DEMO_DIAGRAM_COUNTED_H
#define ARRAY2D_DEMO_DIAGRAM_COUNTED_H

#include <cstdint>
#include <string>
#include <string_view>

namespace diagram {

// "1 row", "2 rows": a count and its noun, singular or plural.
std::string count_of(std::int64_t n, std::string_view singular, std::string_view plural);

// A count of bytes of 1 MiB or more in the largest binary unit that keeps it
// at least 1, rounded to a tenth below 10 and to a whole above: "8 GiB",
// "1.5 MiB", "42 TiB". Empty below 1 MiB, where the count itself reads plainly.
std::string binary_amount(std::uint64_t bytes);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_COUNTED_H
