#include "options.h"

#include <algorithm>
#include <charconv>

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

// ", not 'value'", or nothing when the option came without one.
std::string not_this(const std::optional<std::string_view>& value) {
  return value ? ", not '" + std::string(*value) + "'" : "";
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
  void refuse(std::string reason) {
    if (options_.refused.empty()) {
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
    options_.refused.clear();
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
    refuse(std::string(name) + " takes no value" + not_this(value));
  }
}

void CommandLine::valued(std::string_view name, std::optional<std::string_view> value) {
  const bool known = name == "--at" || name == "--lang" || name == "--width";
  if (!known) {
    refuse("unknown option '" + std::string(name) + "'");
    return;
  }
  if (!value && next_ < args_.size()) {
    value = args_[next_++];
  }
  if (name == "--at") {
    options_.at = value ? number_named<LineNumber>(*value) : std::nullopt;
    if (!options_.at || *options_.at == 0) {
      refuse("--at takes a line of the transcript, a number from 1" + not_this(value));
    }
  } else if (name == "--lang") {
    options_.language = value ? language_named(*value) : std::nullopt;
    if (!options_.language) {
      refuse("--lang takes en or ko" + not_this(value));
    }
  } else {
    options_.width = value ? width_named(*value) : std::nullopt;
    if (!options_.width) {
      refuse("--width takes a number of columns from 1 to " + std::to_string(kWidestWidth) +
             not_this(value));
    }
  }
}

void CommandLine::operand(std::string_view arg) {
  if (operand_) {
    refuse("one transcript at most, not both '" + std::string(*operand_) + "' and '" +
           std::string(arg) + "'");
    return;
  }
  operand_ = arg;
}

void CommandLine::combinations() {
  if (options_.html && (options_.text || options_.at)) {
    refuse("--html steps through every line: it takes neither --text nor --at");
  }
  if (options_.width && !options_.text) {
    refuse("--width sets the text form's width: it takes --text");
  }
}

}  // namespace

Options options_of(const std::vector<std::string_view>& args) { return CommandLine(args).read(); }

std::optional<std::size_t> width_named(std::string_view digits) {
  const std::optional<std::size_t> width = number_named<std::size_t>(digits);
  return width && *width >= 1 && *width <= kWidestWidth ? width : std::nullopt;
}

}  // namespace diagram
