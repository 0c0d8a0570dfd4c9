#ifndef ARRAY2D_DEMO_DIAGRAM_COMMAND_H
#define ARRAY2D_DEMO_DIAGRAM_COMMAND_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "line_reader.h"

namespace diagram {

// What the program reads and writes, so that it runs alike on the process's
// own streams and in a test.
struct Console {
  ReadBytes standard_input;
  // Writes all of text and flushes it; false, with errno saying why, when it cannot.
  std::function<bool(std::string_view text)> write_out;
  std::function<void(std::string_view text)> write_err;
  // An environment variable's value; null when it is not set.
  std::function<const char*(const char* name)> variable;
  // The character set the text for a person is written in, as iconv names
  // it; empty for UTF-8, as the SVG and the page always are.
  std::string charset;
};

// The exit statuses.
inline constexpr int kDrawn = 0;
inline constexpr int kCannotReadOrWrite = 1;  // or out of memory
inline constexpr int kCannotDraw = 2;         // a usage error, or input that is not a transcript

// array2d_diagram with the arguments after its name: reads the transcript
// (a file, or standard input) and writes its diagram, the help or the
// version on standard output; returns the exit status. Nothing is written
// there unless it is all written; a failure is one line on standard error,
// and a usage error one line and a hint, found before any input is read.
// The text form, the help, the version and every message are in the
// console's character set; the SVG and the page in UTF-8.
int run_diagram(const std::vector<std::string_view>& args, const Console& console);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_COMMAND_H
