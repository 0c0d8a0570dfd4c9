#ifndef ARRAY2D_DEMO_DIAGRAM_TERMINAL_H
#define ARRAY2D_DEMO_DIAGRAM_TERMINAL_H

// How text for a person (the text form, the help, every message) reaches a
// terminal that may not be UTF-8. On POSIX systems the locale names the
// terminal's character set, and the text is converted to it (in_charset,
// charset.h). On Windows a console shows every character through its wide
// output, whatever its code page; text sent elsewhere stays UTF-8, as the SVG
// and the page always do, since they say so themselves.

#include <cstdio>
#include <string>
#include <string_view>

namespace diagram {

// The character set of the locale the environment sets (LC_ALL, LC_CTYPE,
// LANG), as iconv names it: "EUC-KR" for ko_KR.EUC-KR. Empty when it is
// UTF-8, or the C locale's ASCII, which names no terminal's set (nor one of
// a locale that is not installed); and always on Windows. The process's own
// locale is left as it was.
std::string terminal_charset();

// Writes all of the bytes to the stream and flushes it; on Windows, to a
// console, through its wide output, the bytes taken as UTF-8. False, with
// errno saying why, when they cannot be written.
bool write_text(std::FILE* stream, std::string_view bytes);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TERMINAL_H
