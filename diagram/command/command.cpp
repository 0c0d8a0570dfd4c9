#include "command.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "array2d_version.h"
#include "bad_transcript.h"
#include "captions.h"
#include "charset.h"
#include "compare_page.h"
#include "comparison.h"
#include "drawing.h"
#include "index_answer.h"
#include "input.h"
#include "options.h"
#include "prediction_text.h"
#include "quoted.h"
#include "stepping.h"
#include "steps_folder.h"
#include "steps_index.h"
#include "svg_comparison.h"
#include "svg_diagram.h"
#include "text_comparison.h"
#include "text_diagram.h"
#include "timeline.h"
#include "transcript.h"

namespace diagram {

namespace {

constexpr std::string_view kProgramName = "array2d_diagram";

// An open file, closed when it goes.
struct Closes {
  void operator()(std::FILE* file) const { static_cast<void>(std::fclose(file)); }
};
using File = std::unique_ptr<std::FILE, Closes>;

// Says why the program stops, in one line after its name.
class Failure {
 public:
  explicit Failure(const Console& console) : console_(console) {}

  int operator()(int status, const std::string& message) const {
    console_.write_err(
        in_charset(std::string(kProgramName) + ": " + message + "\n", console_.charset));
    return status;
  }
  // A refusal of the command line, in its language, and where to read how it goes.
  [[nodiscard]] int usage(const Refusal& refusal, Language language) const {
    return (*this)(kCannotDraw, said(refusal, language) + "\n" + help_hint(kProgramName, language));
  }

 private:
  const Console& console_;
};

std::string reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// The language of everything the program writes but its refusals of a
// transcript: the last --lang's, wherever it stands on the command line, so
// that a refusal of an option before it is in that language too; or else,
// without a --lang that names a language, the locale's.
Language language_of(const Options& options, const Console& console) {
  if (options.language) {
    return *options.language;
  }
  return language_of_locale(console.variable("LANGUAGE"), console.variable("LC_ALL"),
                            console.variable("LC_MESSAGES"), console.variable("LANG"));
}

// --width, or else the terminal's COLUMNS when it is a width (the narrowest
// the boxes fit in at least), or else 80.
std::size_t width_of(const Options& options, const Console& console) {
  if (options.width) {
    return *options.width;
  }
  const char* terminal = console.variable("COLUMNS");
  const std::optional<std::size_t> columns =
      terminal == nullptr ? std::nullopt : terminal_width_named(terminal);
  return columns.value_or(kDefaultWidth);
}

// What the index field says of an index at --at's line, or by default when
// every part stands: one line.
std::string index_said(const Run& run, const std::string& index, const Options& options,
                       const Captions& captions) {
  return index_answer(run, captions, index, options.at.value_or(last_standing_line(run))) + "\n";
}

// What the run is drawn as: the page, or one moment of it (the end by default)
// in SVG or for a terminal, in the terminal's character set; or what --index asks.
std::string drawn(const Run& run, const Options& options, const Captions& captions,
                  const Console& console) {
  if (!options.indices.empty()) {
    std::string answers;
    for (const std::string& index : options.indices) {
      answers += index_said(run, index, options, captions);
    }
    return answers;
  }
  if (options.html) {
    return render_page(run, captions);
  }
  const Drawing drawing = drawing_of(run, captions, options.at);
  if (!options.text) {
    return render_svg(drawing, captions);
  }
  const std::size_t width = width_of(options, console);
  std::string text = render_text(drawing, captions, width);
  if (options.predict) {
    text = with_prediction(run, *options.at, captions, text, width);
  }
  return in_charset(text, console.charset);
}

// Writes all of `text` (the diagram, the help or the version) at once.
int write_out(std::string_view text, const char* what, const Console& console) {
  errno = 0;
  if (console.write_out(text)) {
    return kDrawn;
  }
  return Failure(console)(kCannotReadOrWrite, std::string("cannot write the ") + what +
                                                  " to standard output: " + reason(errno));
}

// The run the file at `path` tells of, or standard input when none.
Run read_run(const std::optional<std::string>& path, const Console& console) {
  if (!path) {
    return parse_transcript(console.standard_input);
  }
  const std::string shown = quoted(*path, '\'');
  const File file(std::fopen(path->c_str(), "rb"));
  if (!file) {
    throw ReadFailure("cannot open " + shown + ": " + reason(errno));
  }
  return parse_transcript(bytes_of(file.get(), shown));
}

// A transcript of the two --compare reads that the reader refuses: its
// refusal as alone, after the name of the run and its operand.
class RefusedRun : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Run `name` of a comparison, from its operand: a path, or "-".
Run read_compared(const std::string& operand, std::string_view name, const Console& console) {
  try {
    return read_run(operand == "-" ? std::nullopt : std::optional(operand), console);
  } catch (const BadTranscript& e) {
    throw RefusedRun(std::string(name) + " (" + quoted(operand, '\'') + "): " + e.what());
  }
}

// Where a compared run was read from, as its heading names it: the path as
// a message quotes it, without the quotes, or standard input.
std::string source_named(const std::string& operand, const Captions& captions) {
  if (operand == "-") {
    return captions.standard_input_name();
  }
  const std::string shown = quoted(operand, '\'');
  return shown.substr(1, shown.size() - 2);
}

// Both runs compared: their pictures, their page, or what each says of an index.
std::string compared(const Run& a, const Run& b, const Options& options, const Captions& captions,
                     const Console& console) {
  const std::array<std::string, 2> sources{source_named((*options.compare)[0], captions),
                                           source_named((*options.compare)[1], captions)};
  if (options.html) {
    return render_compare_page(a, b, sources, captions);
  }
  const Comparison comparison = compare_runs(a, b, sources, captions, options.at);
  if (!options.indices.empty()) {
    std::string answers;
    for (const std::string& index : options.indices) {
      for (const ComparedRun& each : comparison.runs) {
        answers += each.label + ": " + index_said(*each.run, index, options, captions);
      }
    }
    return answers;
  }
  return options.text
             ? in_charset(render_text_comparison(comparison, captions, width_of(options, console)),
                          console.charset)
             : render_svg_comparison(comparison, captions);
}

// Reads both runs --compare names, A's first, and draws them side by side.
int draw_comparison(const Options& options, const Captions& captions, const Console& console) {
  const Run a = read_compared((*options.compare)[0], "A", console);
  const Run b = read_compared((*options.compare)[1], "B", console);
  if (const LineNumber last = std::min(last_line(a), last_line(b));
      options.at && *options.at > last) {
    return Failure(console).usage(line_beyond_run(options.at_given, last), captions.language());
  }
  return write_out(compared(a, b, options, captions, console), "diagram", console);
}

// --steps: the folder made ready first, so that a folder refused waits for
// no input; then a picture of each step of the run in it, as --at draws
// that line, and last the index of them all.
int write_steps(const Options& options, const Captions& captions, const Console& console) {
  const StepsFolder folder(*options.steps, options.force);
  const Run run = read_run(options.input, console);
  const Drawer drawer(run, captions);
  std::vector<StepPicture> pictures;
  for (const Steps& step : steps_of(run)) {
    const Drawing drawing = drawer.at(step);
    pictures.push_back({step, step_file_name(step, last_line(run), options.text)});
    folder.write(pictures.back().file,
                 options.text
                     ? in_charset(render_text(drawing, captions, width_of(options, console)),
                                  console.charset)
                     : render_svg(drawing, captions));
  }
  folder.write(kStepsIndexName, render_steps_index(run, pictures, captions, !options.text));
  return kDrawn;
}

// Reads the run from the input the options name and draws it.
int draw(const Options& options, const Captions& captions, const Console& console) {
  if (options.compare) {
    return draw_comparison(options, captions, console);
  }
  if (options.steps) {
    return write_steps(options, captions, console);
  }
  const Run run = read_run(options.input, console);
  if (const LineNumber last = last_line(run); options.at && *options.at > last) {
    return Failure(console).usage(line_beyond_run(options.at_given, last), captions.language());
  }
  return write_out(drawn(run, options, captions, console), "diagram", console);
}

}  // namespace

int run_diagram(const std::vector<std::string_view>& args, const Console& console) {
  const Options options = options_of(args);
  const Failure fail(console);
  const Captions captions(language_of(options, console));
  if (options.refused) {
    return fail.usage(*options.refused, captions.language());
  }
  if (options.help) {
    return write_out(in_charset(captions.usage(kNarrowestWidth), console.charset), "help", console);
  }
  if (options.version) {
    return write_out(std::string(kProgramName) + " " + kArray2dVersion + "\n", "version", console);
  }
  try {
    return draw(options, captions, console);
  } catch (const BadTranscript& e) {
    return fail(kCannotDraw, e.what());
  } catch (const RefusedRun& e) {
    return fail(kCannotDraw, e.what());
  } catch (const FolderFailure& e) {
    return fail(kCannotReadOrWrite, e.what());
  } catch (const ReadFailure& e) {
    return fail(kCannotReadOrWrite, e.what());
  } catch (const std::bad_alloc&) {
    return fail(kCannotReadOrWrite, "not enough memory to read the transcript and draw it");
  }
}

}  // namespace diagram
