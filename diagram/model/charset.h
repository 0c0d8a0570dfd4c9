#ifndef ARRAY2D_DEMO_DIAGRAM_CHARSET_H
#define ARRAY2D_DEMO_DIAGRAM_CHARSET_H

// Text between UTF-8, in which the program makes every message and caption,
// and the other character sets it meets, by the system's own tables: iconv's
// on POSIX systems, Windows' code pages there.

#include <optional>
#include <string>
#include <string_view>

namespace diagram {

// The character of code page 949 (the Korean words' encoding as the demo
// writes them) that the two bytes are; none when they are no such character,
// or the system has no such table.
std::optional<char32_t> cp949_character(std::string_view two_bytes);

// utf8 in the character set named as iconv names it ("EUC-KR", "CP949"),
// each character the set lacks, and each byte that is no UTF-8, as '?'; as
// it is when no set is named or the system knows none of that name. On
// Windows no set is ever named (terminal.h says why), and utf8 stays as it is.
std::string in_charset(std::string_view utf8, const std::string& charset);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_CHARSET_H
