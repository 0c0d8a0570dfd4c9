#include "options.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "catalogue.h"
#include "quoted.h"

namespace diagram {

namespace {

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kStandardInput = "-";

// A decimal number of digits only, within T.
template <typename T>
std::optional<T> number_named(std::string_view digits) {
  T value = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (digits.empty() || digits[0] == '-' || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

// A line of the transcript, as --at names it: a number of digits only, past
// any run's last line when it has more digits than a LineNumber holds.
std::optional<LineNumber> line_named(std::string_view digits) {
  if (digits.find_first_not_of("0123456789") == std::string_view::npos && !digits.empty() &&
      !number_named<LineNumber>(digits)) {
    return std::numeric_limits<LineNumber>::max();
  }
  return number_named<LineNumber>(digits);
}

// The value an option was refused, when it came with one.
std::optional<std::string> given(const std::optional<std::string_view>& value) {
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// An argument as a message quotes it.
std::string named(std::string_view argument) { return quoted(argument, '\''); }

// Reads one command line into an Options, argument by argument.
class CommandLine {
 public:
  explicit CommandLine(const std::vector<std::string_view>& args) : args_(args) {}

  Options read();

 private:
  void argument(std::string_view arg);
  void option(std::string_view arg, std::string_view name, std::optional<std::string_view> value);
  void valued(std::string_view arg, std::string_view name, std::optional<std::string_view> value);
  // Each valued option, its value read from its own argument or the next.
  void at(std::optional<std::string_view> value);
  void compare(std::optional<std::string_view> value);
  void index(std::optional<std::string_view> value);
  void steps(std::optional<std::string_view> value);
  void lang(std::optional<std::string_view> value);
  void width(std::optional<std::string_view> value);
  void operand(std::string_view arg);
  void combinations();
  void compare_combinations();
  // Keeps the first reason only: it is the one named.
  static void keep_first(std::optional<Refusal>& kept, Refusal reason) {
    if (!kept) {
      kept = std::move(reason);
    }
  }
  void refuse(Refusal reason) { keep_first(options_.refused, std::move(reason)); }
  // An argument that is no option as written, which no --help makes right.
  void refuse_as_written(Refusal reason) {
    keep_first(unwritable_, reason);
    refuse(std::move(reason));
  }

  const std::vector<std::string_view>& args_;
  std::size_t next_ = 0;
  bool options_ended_ = false;
  std::optional<std::string_view> operand_;
  std::optional<Refusal> unwritable_;
  Options options_;
};

Options CommandLine::read() {
  // --help and --version stand alone wherever they are, even where an
  // option would take them for its value.
  const auto options_end = std::find(args_.begin(), args_.end(), kEndOfOptions);
  options_.help = std::find(args_.begin(), options_end, "--help") != options_end;
  options_.version = std::find(args_.begin(), options_end, "--version") != options_end;
  while (next_ < args_.size()) {
    argument(args_[next_++]);
  }
  // An unknown option, or a value given to one that takes none, is refused
  // even beside --help: the command line does not say what it asks for.
  if (options_.help || options_.version) {
    options_.refused = unwritable_;
    return options_;
  }
  combinations();
  if (operand_ && *operand_ != kStandardInput) {
    options_.input = std::string(*operand_);
  }
  return options_;
}

void CommandLine::argument(std::string_view arg) {
  if (options_ended_ || arg == kStandardInput || arg.substr(0, 1) != "-") {
    operand(arg);
  } else if (arg == kEndOfOptions) {
    options_ended_ = true;
  } else if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
    option(arg, arg.substr(0, equals), arg.substr(equals + 1));
  } else {
    option(arg, arg, std::nullopt);
  }
}

void CommandLine::option(std::string_view arg, std::string_view name,
                         std::optional<std::string_view> value) {
  bool* const flag = name == "--help"      ? &options_.help
                     : name == "--version" ? &options_.version
                     : name == "--text"    ? &options_.text
                     : name == "--html"    ? &options_.html
                     : name == "--force"   ? &options_.force
                     : name == "--predict" ? &options_.predict
                                           : nullptr;
  if (flag == nullptr) {
    valued(arg, name, value);
    return;
  }
  *flag = true;
  if (value) {
    refuse_as_written({Caption::kTakesNoValue, {{"option", std::string(name)}}, given(value)});
  }
}

void CommandLine::valued(std::string_view arg, std::string_view name,
                         std::optional<std::string_view> value) {
  using Reader = void (CommandLine::*)(std::optional<std::string_view>);
  const Reader reader = name == "--at"        ? &CommandLine::at
                        : name == "--compare" ? &CommandLine::compare
                        : name == "--index"   ? &CommandLine::index
                        : name == "--lang"    ? &CommandLine::lang
                        : name == "--steps"   ? &CommandLine::steps
                        : name == "--width"   ? &CommandLine::width
                                              : nullptr;
  if (reader == nullptr) {
    // Named as written: "--=x" is no option "--".
    refuse_as_written({Caption::kUnknownOption, {{"option", named(arg)}}, std::nullopt});
    return;
  }
  // The next argument is the value, unless it is an option itself: "--at --lang ko" has
  // forgotten --at's line, and is refused in Korean.
  if (!value && next_ < args_.size() && args_[next_].substr(0, 2) != kEndOfOptions) {
    value = args_[next_++];
  }
  (this->*reader)(value);
}

void CommandLine::at(std::optional<std::string_view> value) {
  options_.at = value ? line_named(*value) : std::nullopt;
  options_.at_given = value ? std::string(*value) : std::string();
  if (!options_.at || *options_.at == 0) {
    refuse({Caption::kAtTakesALine, {}, given(value)});
  }
}

// A's transcript is the option's value, B's the argument after it. Neither
// may look like an option: "--compare a.txt --text" has lost B.
void CommandLine::compare(std::optional<std::string_view> value) {
  const std::optional<std::string_view> second =
      next_ < args_.size() ? std::optional(args_[next_++]) : std::nullopt;
  const auto transcript = [](const std::optional<std::string_view>& given) {
    return given && !given->empty() && (*given == kStandardInput || given->front() != '-');
  };
  if (!transcript(value) || !transcript(second)) {
    const std::optional<std::string_view> wrong = transcript(value) ? second : value;
    refuse({Caption::kCompareTakesTwo, {}, given(wrong)});
    return;
  }
  options_.compare = {std::string(*value), std::string(*second)};
  if (*value == kStandardInput && *second == kStandardInput) {
    refuse({Caption::kCompareOneStandardInput, {}, std::nullopt});
  }
}

void CommandLine::steps(std::optional<std::string_view> value) {
  options_.steps = value && !value->empty() ? std::optional<std::string>(*value) : std::nullopt;
  if (!options_.steps) {
    refuse({Caption::kStepsTakesFolder, {}, given(value)});
  }
}

void CommandLine::index(std::optional<std::string_view> value) {
  if (!value) {
    refuse({Caption::kIndexTakesText, {}, std::nullopt});
    return;
  }
  options_.indices.emplace_back(*value);
}

void CommandLine::lang(std::optional<std::string_view> value) {
  options_.language = value ? language_named(*value) : std::nullopt;
  if (!options_.language) {
    refuse({Caption::kLangTakes, {}, given(value)});
  }
}

void CommandLine::width(std::optional<std::string_view> value) {
  options_.width = value ? width_named(*value) : std::nullopt;
  if (!options_.width) {
    refuse(
        {Caption::kWidthTakes,
         {{"narrowest", std::to_string(kNarrowestWidth)}, {"widest", std::to_string(kWidestWidth)}},
         given(value)});
  }
}

void CommandLine::operand(std::string_view arg) {
  if (operand_) {
    refuse({Caption::kOneTranscript,
            {{"first", named(*operand_)}, {"second", named(arg)}},
            std::nullopt});
    return;
  }
  operand_ = arg;
}

void CommandLine::combinations() {
  if (options_.html && (options_.text || options_.at)) {
    refuse({Caption::kHtmlTakesNeither, {}, std::nullopt});
  }
  if (!options_.indices.empty() && (options_.html || options_.text)) {
    refuse({Caption::kIndexTakesNeither, {}, std::nullopt});
  }
  if (options_.width && !options_.text) {
    refuse({Caption::kWidthTakesText, {}, std::nullopt});
  }
  compare_combinations();
}

// --compare names both transcripts; --steps draws one run's every line, and
// --force is what --steps does in a folder it wrote before.
void CommandLine::compare_combinations() {
  if (options_.compare && operand_) {
    refuse({Caption::kCompareTakesNoFile, {}, std::string(*operand_)});
  }
  if (options_.steps &&
      (options_.at || options_.html || !options_.indices.empty() || options_.compare)) {
    refuse({Caption::kStepsTakesNeither, {}, std::nullopt});
  }
  if (options_.force && !options_.steps) {
    refuse({Caption::kForceTakesSteps, {}, std::nullopt});
  }
  if (options_.predict && (!options_.at || !options_.text || !options_.indices.empty() ||
                           options_.compare || options_.steps)) {
    refuse({Caption::kPredictTakesAtAndText, {}, std::nullopt});
  }
}

}  // namespace

Options options_of(const std::vector<std::string_view>& args) { return CommandLine(args).read(); }

std::string said(const Refusal& refusal, Language language) {
  std::vector<FieldText> fields;
  for (const auto& [name, text] : refusal.fields) {
    fields.emplace_back(name, text);
  }
  std::string line = filled(template_of(refusal.caption, language), fields);
  if (refusal.value) {
    line += filled(template_of(Caption::kValueGiven, language), {{"value", named(*refusal.value)}});
  }
  return line;
}

Refusal line_beyond_run(const std::string& at, LineNumber last) {
  return {Caption::kAtTakesALineOfTheRun, {{"last", std::to_string(last)}}, at};
}

std::string help_hint(std::string_view program, Language language) {
  return filled(template_of(Caption::kTryHelp, language), {{"program", std::string(program)}});
}

std::optional<std::size_t> width_named(std::string_view digits) {
  const std::optional<std::size_t> width = number_named<std::size_t>(digits);
  return width && *width >= kNarrowestWidth && *width <= kWidestWidth ? width : std::nullopt;
}

std::optional<std::size_t> terminal_width_named(std::string_view columns) {
  const std::optional<std::size_t> width = number_named<std::size_t>(columns);
  if (!width || *width == 0 || *width > kWidestWidth) {
    return std::nullopt;
  }
  return std::max(*width, kNarrowestWidth);
}

}  // namespace diagram
