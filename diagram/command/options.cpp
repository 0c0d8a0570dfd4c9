#include "options.h"

#include <algorithm>
#include <charconv>

#include "catalogue.h"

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

// The value an option was refused, when it came with one.
std::optional<std::string> given(const std::optional<std::string_view>& value) {
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// Reads one command line into an Options, argument by argument.
class CommandLine {
 public:
  explicit CommandLine(const std::vector<std::string_view>& args) : args_(args) {}

  Options read();

 private:
  void argument(std::string_view arg);
  void option(std::string_view name, std::optional<std::string_view> value);
  void valued(std::string_view name, std::optional<std::string_view> value);
  void operand(std::string_view arg);
  void combinations();
  // Keeps the first reason only: it is the one named.
  void refuse(Refusal reason) {
    if (!options_.refused) {
      options_.refused = std::move(reason);
    }
  }

  const std::vector<std::string_view>& args_;
  std::size_t next_ = 0;
  bool options_ended_ = false;
  std::optional<std::string_view> operand_;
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
  if (options_.help || options_.version) {
    options_.refused.reset();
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
    option(arg.substr(0, equals), arg.substr(equals + 1));
  } else {
    option(arg, std::nullopt);
  }
}

void CommandLine::option(std::string_view name, std::optional<std::string_view> value) {
  bool* const flag = name == "--help"      ? &options_.help
                     : name == "--version" ? &options_.version
                     : name == "--text"    ? &options_.text
                     : name == "--html"    ? &options_.html
                                           : nullptr;
  if (flag == nullptr) {
    valued(name, value);
    return;
  }
  *flag = true;
  if (value) {
    refuse({Caption::kTakesNoValue, {{"option", std::string(name)}}, given(value)});
  }
}

void CommandLine::valued(std::string_view name, std::optional<std::string_view> value) {
  const bool known = name == "--at" || name == "--lang" || name == "--width" || name == "--index";
  if (!known) {
    refuse({Caption::kUnknownOption, {{"option", std::string(name)}}, std::nullopt});
    return;
  }
  if (!value && next_ < args_.size()) {
    value = args_[next_++];
  }
  if (name == "--at") {
    options_.at = value ? number_named<LineNumber>(*value) : std::nullopt;
    if (!options_.at || *options_.at == 0) {
      refuse({Caption::kAtTakesALine, {}, given(value)});
    }
  } else if (name == "--index") {
    options_.index = value ? std::optional<std::string>(*value) : std::nullopt;
    if (!options_.index) {
      refuse({Caption::kIndexTakesText, {}, std::nullopt});
    }
  } else if (name == "--lang") {
    options_.language = value ? language_named(*value) : std::nullopt;
    if (!options_.language) {
      refuse({Caption::kLangTakes, {}, given(value)});
    }
  } else {
    options_.width = value ? width_named(*value) : std::nullopt;
    if (!options_.width) {
      refuse({Caption::kWidthTakes, {{"widest", std::to_string(kWidestWidth)}}, given(value)});
    }
  }
}

void CommandLine::operand(std::string_view arg) {
  if (operand_) {
    refuse({Caption::kOneTranscript,
            {{"first", std::string(*operand_)}, {"second", std::string(arg)}},
            std::nullopt});
    return;
  }
  operand_ = arg;
}

void CommandLine::combinations() {
  if (options_.html && (options_.text || options_.at)) {
    refuse({Caption::kHtmlTakesNeither, {}, std::nullopt});
  }
  if (options_.index && (options_.html || options_.text)) {
    refuse({Caption::kIndexTakesNeither, {}, std::nullopt});
  }
  if (options_.width && !options_.text) {
    refuse({Caption::kWidthTakesText, {}, std::nullopt});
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
    line += filled(template_of(Caption::kValueGiven, language), {{"value", *refusal.value}});
  }
  return line;
}

Refusal line_beyond_run(LineNumber at, LineNumber last) {
  return {Caption::kAtTakesALineOfTheRun, {{"last", std::to_string(last)}}, std::to_string(at)};
}

std::string help_hint(std::string_view program, Language language) {
  return filled(template_of(Caption::kTryHelp, language), {{"program", std::string(program)}});
}

std::optional<std::size_t> width_named(std::string_view digits) {
  const std::optional<std::size_t> width = number_named<std::size_t>(digits);
  return width && *width >= 1 && *width <= kWidestWidth ? width : std::nullopt;
}

}  // namespace diagram
