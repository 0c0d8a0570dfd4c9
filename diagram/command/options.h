#ifndef ARRAY2D_DEMO_DIAGRAM_OPTIONS_H
#define ARRAY2D_DEMO_DIAGRAM_OPTIONS_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language.h"
#include "run.h"

namespace diagram {

// The widest text form --width takes.
inline constexpr std::size_t kWidestWidth = 10000;

// What a command line asks for. Every option is checked here, before any
// input is read, but for --at's line, which must lie within the run.
struct Options {
  bool help = false;
  bool version = false;
  bool text = false;
  bool html = false;
  std::optional<LineNumber> at;
  std::optional<Language> language;
  std::optional<std::size_t> width;
  std::optional<std::string> input;  // a path; none for standard input
  // Why the command line cannot be followed, in one line; empty when it can.
  std::string refused;
};

// The options of args (the arguments after the program's name), as other
// filters take them: options before and after the input path, each value
// as the next argument or after '=', "-" for standard input, "--" ending
// the options. --help, wherever it stands, asks for the help alone; then
// --version. Otherwise the first argument refused is named.
Options options_of(const std::vector<std::string_view>& args);

// A width from 1 to kWidestWidth columns, written in decimal digits only.
std::optional<std::size_t> width_named(std::string_view digits);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_OPTIONS_H
