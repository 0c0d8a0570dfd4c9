#ifndef ARRAY2D_DEMO_DIAGRAM_FORMAT_H
#define ARRAY2D_DEMO_DIAGRAM_FORMAT_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run.h"

namespace diagram {

// The most hex digits an address can have: 64 bits' worth.
inline constexpr std::size_t kWidestAddress = 16;

// An address as the demo prints it: lowercase hex, no prefix, no leading zeros.
std::string hex(Address address);

// "1 row", "2 rows": a count and its noun, singular or plural.
std::string count_of(std::int64_t n, std::string_view singular, std::string_view plural);

// "line 4" or "lines 4 to 7".
std::string lines_from(LineNumber first, LineNumber last);

// The columns a terminal gives text in UTF-8: two for each Hangul or other
// East Asian wide character, one for any other character.
std::size_t columns(std::string_view utf8);

// The words of text in lines of at most width columns (as columns() counts
// them), broken at blanks; a word wider than width has a line of its own.
std::vector<std::string> wrapped_to(const std::string& text, std::size_t width);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_FORMAT_H
