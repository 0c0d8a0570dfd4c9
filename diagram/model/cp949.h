#ifndef ARRAY2D_DEMO_DIAGRAM_CP949_H
#define ARRAY2D_DEMO_DIAGRAM_CP949_H

#include <optional>
#include <string_view>

namespace diagram {

// The character of code page 949 (the Korean words' encoding as the demo
// writes them) that the two bytes are, by the system's own table: iconv's
// on POSIX systems, Windows' code page 949 there. None when they are no such
// character, or the system has no such table.
std::optional<char32_t> cp949_character(std::string_view two_bytes);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_CP949_H
