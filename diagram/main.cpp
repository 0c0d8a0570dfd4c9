// array2d_diagram: reads the transcript of one array2d_demo run on standard
// input and writes a heap-stack diagram of that run on standard output.
// Nothing is written there unless the whole transcript was accepted.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "array2d_version.h"
#include "bad_transcript.h"
#include "captions.h"
#include "drawing.h"
#include "input.h"
#include "language.h"
#include "stepping.h"
#include "svg_diagram.h"
#include "text_diagram.h"
#include "timeline.h"
#include "transcript.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr const char* kProgramName = "array2d_diagram";
constexpr int kCannotDraw = 2;  // a bad option or input that is not a transcript

constexpr std::size_t kWidestWidth = 10000;

// What the options ask for, or why they cannot be followed.
struct Options {
  bool help = false;
  bool text = false;
  bool html = false;
  std::optional<std::string_view> at;  // checked against the run's lines once it is read
  std::optional<diagram::Language> language;
  std::optional<std::size_t> width;
  std::string refused;  // what to say after the program's name; empty when all is well
};

// A width from 1 to kWidestWidth columns, written in decimal digits only.
std::optional<std::size_t> width_named(std::string_view digits) {
  std::size_t width = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), width);
  if (error != std::errc() || end != digits.data() + digits.size() || width == 0 ||
      width > kWidestWidth) {
    return std::nullopt;
  }
  return width;
}

// ", not 'value'", or nothing when the option came without one.
std::string not_this(const std::optional<std::string_view>& value) {
  return value ? ", not '" + std::string(*value) + "'" : "";
}

// A flag of no value: --help, --text or --html; false for any other option.
bool take_flag(std::string_view arg, Options& options) {
  bool* flag = arg == "--help"   ? &options.help
               : arg == "--text" ? &options.text
               : arg == "--html" ? &options.html
                                 : nullptr;
  if (flag != nullptr) {
    *flag = true;
  }
  return flag != nullptr;
}

// Takes the option at args[i], and its value after it; false when it is refused.
bool take(const std::vector<std::string_view>& args, std::size_t& i, Options& options) {
  const std::string_view arg = args[i];
  const std::optional<std::string_view> value =
      i + 1 < args.size() ? std::optional(args[i + 1]) : std::nullopt;
  if (take_flag(arg, options)) {
    return true;
  }
  if (arg == "--at") {
    options.at = value.value_or("");
  } else if (arg == "--lang") {
    options.language = value ? diagram::language_named(*value) : std::nullopt;
    options.refused = options.language ? "" : "--lang takes en or ko" + not_this(value);
  } else if (arg == "--width") {
    options.width = value ? width_named(*value) : std::nullopt;
    options.refused = options.width ? ""
                                    : "--width takes a number of columns from 1 to " +
                                          std::to_string(kWidestWidth) + not_this(value);
  } else {
    options.refused = "unknown option '" + std::string(arg) + "'";
  }
  ++i;
  return options.refused.empty();
}

// The options, up to the first one refused.
Options options_of(const std::vector<std::string_view>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size() && take(args, i, options); ++i) {
  }
  if (options.refused.empty() && options.html && (options.text || options.at)) {
    options.refused = "--html steps through every line: it takes neither --text nor --at";
  }
  return options;
}

// --lang, or else the locale's language.
diagram::Language language_of(const Options& options) {
  if (options.language) {
    return *options.language;
  }
  return diagram::language_of_locale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                     std::getenv("LANG"));
}

// --width, or else the terminal's COLUMNS when it is a width, or else 80.
std::size_t width_of(const Options& options) {
  if (options.width) {
    return *options.width;
  }
  const char* terminal = std::getenv("COLUMNS");
  const std::optional<std::size_t> columns =
      terminal == nullptr ? std::nullopt : width_named(terminal);
  return columns.value_or(diagram::kDefaultWidth);
}

// The line --at names, from 1 to the run's last; none for anything else.
std::optional<diagram::LineNumber> line_named(std::string_view digits, diagram::LineNumber last) {
  diagram::LineNumber line = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), line);
  if (error != std::errc() || end != digits.data() + digits.size() || line < 1 || line > last) {
    return std::nullopt;
  }
  return line;
}

// What the run is drawn as: the page, or one moment of it (the end by default)
// in SVG or for a terminal.
std::string drawn(const diagram::Run& run, const Options& options,
                  const diagram::Captions& captions, std::optional<diagram::LineNumber> at) {
  if (options.html) {
    return diagram::render_page(run, captions);
  }
  const diagram::Drawing drawing = diagram::drawing_of(run, captions, at);
  return options.text ? diagram::render_text(drawing, captions, width_of(options))
                      : diagram::render_svg(drawing);
}

// Bytes in and out exactly as they are, on every platform: in text mode
// Windows would write each line feed as CRLF and take a 0x1A byte for the end
// of the input.
void use_binary_streams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

int fail(int status, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgramName, message.c_str());
  return status;
}

// Writes all of `text` (the diagram, or the help) at once; a failure is one
// line on standard error.
int write_out(std::string_view text, const char* what) {
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
  if (written == text.size() && std::fflush(stdout) == 0) {
    return EXIT_SUCCESS;
  }
  const int reason = errno;
  return fail(EXIT_FAILURE, std::string("cannot write the ") + what + " to standard output: " +
                                (reason != 0 ? std::strerror(reason) : "unknown error"));
}

}  // namespace

int main(int argc, char** argv) {
  use_binary_streams();
  // The arguments after the program's name (which argc 0 leaves out too).
  const std::vector<std::string_view> args(std::next(argv, std::min(argc, 1)),
                                           std::next(argv, argc));
  // --version, wherever it stands, is answered alone: nothing is read.
  if (std::find(args.begin(), args.end(), "--version") != args.end()) {
    return write_out(std::string(kProgramName) + " " + kArray2dVersion + "\n", "version");
  }
  const Options options = options_of(args);
  const diagram::Captions captions(language_of(options));
  if (!options.refused.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", kProgramName, options.refused.c_str(),
                 captions.usage().c_str());
    return kCannotDraw;
  }
  if (options.help) {
    return write_out(captions.usage(), "help");
  }
  try {
    const diagram::Run run = diagram::parse_transcript(diagram::bytes_of(stdin, "standard input"));
    std::optional<diagram::LineNumber> at;
    if (options.at) {
      const diagram::LineNumber last = diagram::last_line(run);
      at = line_named(*options.at, last);
      if (!at) {
        return fail(kCannotDraw, "--at takes a line of the transcript, from 1 to " +
                                     std::to_string(last) + ", not '" + std::string(*options.at) +
                                     "'");
      }
    }
    return write_out(drawn(run, options, captions, at), "diagram");
  } catch (const diagram::BadTranscript& e) {
    return fail(kCannotDraw, e.what());
  } catch (const diagram::ReadFailure& e) {
    return fail(EXIT_FAILURE, e.what());
  } catch (const std::bad_alloc&) {
    return fail(EXIT_FAILURE, "not enough memory to read the transcript and draw it");
  }
}
