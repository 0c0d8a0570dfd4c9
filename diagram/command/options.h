#ifndef ARRAY2D_DEMO_DIAGRAM_OPTIONS_H
#define ARRAY2D_DEMO_DIAGRAM_OPTIONS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "language.h"
#include "run.h"
#include "text_width.h"

namespace diagram {

enum class Caption : std::uint16_t;  // catalogue.h

// The widest text form --width takes; the narrowest is the text form's own
// (kNarrowestWidth).
inline constexpr std::size_t kWidestWidth = 10000;

// Why a command line cannot be followed: the caption that says so with its
// fields, and the value refused, when the option was given one. Written only
// once the language is known, which the whole command line decides.
struct Refusal {
  Caption caption{};
  std::vector<std::pair<std::string_view, std::string>> fields;  // name, text
  std::optional<std::string> value;
};

// The refusal in one line of the language, and the line after it that says
// where to read how the command line goes.
[[nodiscard]] std::string said(const Refusal& refusal, Language language);
[[nodiscard]] std::string help_hint(std::string_view program, Language language);

// --at, given `at`, beyond the run's last line: the one refusal that waits for the input.
[[nodiscard]] Refusal line_beyond_run(const std::string& at, LineNumber last);

// What a command line asks for. Every option is checked here, before any
// input is read, but for --at's line, which must lie within the run.
struct Options {
  bool help = false;
  bool version = false;
  bool text = false;
  bool html = false;
  std::optional<LineNumber> at;      // past every run's end when more than a LineNumber holds
  std::string at_given;              // as the command line wrote it
  std::optional<Language> language;  // the last --lang's; none when it names none
  std::optional<std::size_t> width;
  std::vector<std::string> indices;  // each --index: the indices to answer for, as typed, in order
  std::optional<std::string> input;  // a path; none for standard input
  // --compare: A's and B's transcripts, each a path or "-" for standard input.
  std::optional<std::array<std::string, 2>> compare;
  std::optional<std::string> steps;  // --steps: the folder to write every step's picture in
  bool force = false;                // --force: --steps may replace an earlier --steps' files
  bool predict = false;              // --predict: the page's question before --at's line, answered
  // Why the command line cannot be followed; none when it can.
  std::optional<Refusal> refused;
};

// The options of args (the arguments after the program's name), as other
// filters take them: options before and after the input path, each value
// after '=' or as the next argument, unless that begins with "--" (an option
// whose value was forgotten), "-" for standard input, "--" ending the options. An unknown option,
// or a value given to an option that takes none, is refused whatever else the line holds; otherwise
// --help, wherever it stands, asks for the help alone, then --version. Otherwise the first argument
// refused is named. Each argument a refusal names is quoted as quoted() shows outside bytes.
Options options_of(const std::vector<std::string_view>& args);

// A width from kNarrowestWidth to kWidestWidth columns, written in decimal digits only.
std::optional<std::size_t> width_named(std::string_view digits);

// The terminal's width as COLUMNS gives it, from 1 to kWidestWidth columns,
// and never less than kNarrowestWidth: a narrower terminal wraps lines that
// the text form could not cut and keep readable.
std::optional<std::size_t> terminal_width_named(std::string_view columns);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_OPTIONS_H
