#include "code.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "demo_source.h"
#include "line_format.h"

namespace diagram {

namespace {

// A source file read as C++: its code with every comment, string literal's
// contents and preprocessor line blanked out (so that braces, parentheses and
// names are the code's own), and where each string literal lies.
class ReadSource {
 public:
  explicit ReadSource(const SourceFile& file) : file_(file), code_(file.text) { blank(); }

  [[nodiscard]] const SourceFile& file() const { return file_; }
  [[nodiscard]] const std::string& code() const { return code_; }
  [[nodiscard]] const std::vector<std::pair<std::size_t, std::size_t>>& literals() const {
    return literals_;
  }

  [[nodiscard]] std::size_t line_of(std::size_t at) const {
    return 1 + static_cast<std::size_t>(std::count(
                   file_.text.begin(), file_.text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  }

 private:
  void blank_until(std::size_t& at, std::string_view end) {
    const std::size_t found = file_.text.find(end, at);
    const std::size_t stop = found == std::string_view::npos ? code_.size() : found;
    for (; at < stop; ++at) {
      code_[at] = code_[at] == '\n' ? '\n' : ' ';
    }
  }

  // A quoted literal from its opening quote at `at` to its closing one, where
  // `at` is left: its contents blanked, and a string literal's place noted.
  void blank_literal(std::size_t& at) {
    const std::string_view source = file_.text;
    const char quote = source[at];
    const std::size_t begin = ++at;
    for (; at < source.size() && source[at] != quote; ++at) {
      at += source[at] == '\\' ? 1U : 0U;
    }
    if (quote == '"') {
      literals_.emplace_back(begin, at);
    }
    std::fill(code_.begin() + static_cast<std::ptrdiff_t>(begin),
              code_.begin() + static_cast<std::ptrdiff_t>(std::min(at, code_.size())), ' ');
  }

  void blank() {
    const std::string_view source = file_.text;
    bool line_start = true;
    for (std::size_t at = 0; at < source.size(); ++at) {
      const char c = source[at];
      const bool to_line_end = (line_start && c == '#') || source.compare(at, 2, "//") == 0;
      if (to_line_end) {
        blank_until(at, "\n");
      } else if (source.compare(at, 2, "/*") == 0) {
        blank_until(at, "*/");
        at += 1;
      } else if (c == '"' || c == '\'') {
        blank_literal(at);
      }
      if (at < source.size()) {
        line_start = source[at] == '\n' || (line_start && std::isspace(source[at]) != 0);
      }
    }
  }

  SourceFile file_;
  std::string code_;
  std::vector<std::pair<std::size_t, std::size_t>> literals_;
};

const std::vector<ReadSource>& read_sources() {
  static const std::vector<ReadSource> sources = [] {
    const std::vector<SourceFile>& files = demo_sources();
    return std::vector<ReadSource>(files.begin(), files.end());
  }();
  return sources;
}

bool ends_statement(char c) { return c == ';' || c == '{' || c == '}'; }

bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Where the statement holding position `at` begins: after the last ; { or }
// outside parentheses, at its first non-blank character.
std::size_t statement_start(const std::string& code, std::size_t at) {
  int parentheses = 0;
  while (at > 0) {
    const char c = code[at - 1];
    parentheses += c == ')' ? 1 : c == '(' ? -1 : 0;
    if (parentheses <= 0 && ends_statement(c)) {
      break;
    }
    --at;
  }
  while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at])) != 0) {
    ++at;
  }
  return at;
}

// The first word of a statement or header, and the name before its first "(".
std::string first_word(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && is_name_char(text[end])) {
    ++end;
  }
  return std::string(text.substr(0, end));
}

std::string name_before_parenthesis(std::string_view header) {
  std::size_t end = header.find('(');
  while (end > 0 && std::isspace(static_cast<unsigned char>(header[end - 1])) != 0) {
    --end;
  }
  std::size_t begin = end;
  while (begin > 0 && (is_name_char(header[begin - 1]) || header[begin - 1] == '~' ||
                       header[begin - 1] == '[' || header[begin - 1] == ']')) {
    --begin;
  }
  return std::string(header.substr(begin, end - begin));
}

bool is_control(const std::string& word) {
  return word == "for" || word == "if" || word == "else" || word == "while" || word == "do" ||
         word == "switch" || word == "try" || word == "catch";
}

// The function around position `at`, qualified by its class; for a member
// outside any function, the class alone.
std::string enclosing_function(const std::string& code, std::size_t at) {
  std::string function;
  int depth = 0;
  for (std::size_t i = at; i > 0; --i) {
    const char c = code[i - 1];
    depth += c == '}' ? 1 : c == '{' ? -1 : 0;
    if (depth >= 0) {
      continue;
    }
    depth = 0;
    const std::size_t start = statement_start(code, i - 1);
    const std::string_view header = std::string_view(code).substr(start, i - 1 - start);
    const std::string kind = first_word(header);
    if (kind == "class" || kind == "struct") {
      const std::string rest(header.substr(kind.size()));
      std::string name = first_word(rest.substr(rest.find_first_not_of(' ')));
      return function.empty() ? name : name.append("::").append(function);
    }
    if (kind == "namespace") {
      break;
    }
    if (function.empty() && !is_control(kind) && header.find('(') != std::string_view::npos) {
      function = name_before_parenthesis(header);
    }
    i = start + 1;
  }
  return function;
}

// Where the statement that begins at `start` ends: its ; outside parentheses.
std::size_t statement_end(const std::string& code, std::size_t start) {
  int parentheses = 0;
  std::size_t at = start;
  for (; at < code.size(); ++at) {
    const char c = code[at];
    parentheses += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (parentheses == 0 && ends_statement(c)) {
      break;
    }
  }
  return at;
}

SourcePlace place_at(const ReadSource& source, std::size_t at) {
  const std::size_t start = statement_start(source.code(), at);
  return {source.file().path, source.line_of(start),
          source.line_of(statement_end(source.code(), start)),
          enclosing_function(source.code(), start)};
}

bool names(const std::string& code, std::size_t at, std::string_view name) {
  return code.compare(at, name.size(), name) == 0 && (at == 0 || !is_name_char(code[at - 1])) &&
         (at + name.size() >= code.size() || !is_name_char(code[at + name.size()]));
}

bool prints(std::string_view statement) {
  return statement.find("printf") != std::string_view::npos ||
         statement.find("cout") != std::string_view::npos;
}

// A position in one of the demo's files.
struct Spot {
  const ReadSource* source = nullptr;
  std::size_t at = 0;

  [[nodiscard]] SourcePlace place() const { return place_at(*source, at); }
};

// Every print statement that names the constant `name`.
std::vector<Spot> statements_naming(std::string_view name) {
  std::vector<Spot> found;
  for (const ReadSource& source : read_sources()) {
    const std::string& code = source.code();
    for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
      const std::size_t start = statement_start(code, at);
      const std::size_t end = code.find(';', at);
      if (names(code, at, name) && prints(std::string_view(code).substr(start, end - start))) {
        found.push_back({&source, at});
      }
    }
  }
  return found;
}

// The constant a definition such as `constexpr const char* kRule = "..."` defines.
std::string constant_defined(const std::string& code, std::size_t literal) {
  const std::size_t start = statement_start(code, literal);
  const std::string_view statement = std::string_view(code).substr(start, literal - start);
  const std::size_t equals = statement.rfind('=');
  if (statement.find("constexpr") == std::string_view::npos || equals == std::string_view::npos) {
    return {};
  }
  std::size_t end = equals;
  while (end > 0 && !is_name_char(statement[end - 1])) {
    --end;
  }
  std::size_t begin = end;
  while (begin > 0 && is_name_char(statement[begin - 1])) {
    --begin;
  }
  return std::string(statement.substr(begin, end - begin));
}

// The print statements whose literal holds `fixed`, or that name the constant
// whose literal holds it.
std::vector<Spot> statements_writing(std::string_view fixed) {
  std::vector<Spot> found;
  for (const ReadSource& source : read_sources()) {
    for (const auto& [begin, end] : source.literals()) {
      const std::string_view literal = source.file().text.substr(begin, end - begin);
      if (literal.find(fixed) == std::string_view::npos) {
        continue;
      }
      const std::string constant = constant_defined(source.code(), begin);
      if (constant.empty()) {
        found.push_back({&source, begin});
      } else {
        const std::vector<Spot> naming = statements_naming(constant);
        found.insert(found.end(), naming.begin(), naming.end());
      }
    }
  }
  return found;
}

// Whether the statement from start to end ends a trace line: a literal of
// it ends in \n, or it inserts std::endl.
bool ends_line(const ReadSource& source, std::size_t start, std::size_t end) {
  const std::string_view source_text = source.file().text;
  const auto& literals = source.literals();
  const bool newline = std::any_of(literals.begin(), literals.end(), [&](const auto& literal) {
    return literal.first >= start && literal.second <= end && literal.second >= 2 &&
           source_text.substr(literal.second - 2, 2) == "\\n";
  });
  const std::string_view statement = std::string_view(source.code()).substr(start, end - start);
  return newline || statement.find("endl") != std::string_view::npos;
}

// Whether a print statement's name begins at `at`.
bool print_at(const std::string& code, std::size_t at) {
  return names(code, at, "printf") || names(code, at, "cout");
}

[[noreturn]] void unended(const SourcePlace& first) {
  throw std::logic_error("the print statement at " + std::string(first.path) + ":" +
                         std::to_string(first.line) + " begins a line that its block never ends");
}

// The print statements from the one at `first` on, in its block, up to the
// one that ends the line; the code between them (a store, a loop) is not theirs.
std::vector<SourcePlace> line_writers(const Spot& first) {
  const std::string& code = first.source->code();
  std::vector<SourcePlace> writers;
  int depth = 0;
  for (std::size_t at = statement_start(code, first.at); at < code.size(); ++at) {
    depth += code[at] == '{' ? 1 : code[at] == '}' ? -1 : 0;
    if (depth < 0) {
      unended(writers.front());
    }
    if (writers.empty() || print_at(code, at)) {
      const std::size_t start = statement_start(code, at);
      const std::size_t end = statement_end(code, start);
      writers.push_back(place_at(*first.source, start));
      if (ends_line(*first.source, start, end)) {
        return writers;
      }
      at = end;
    }
  }
  unended(writers.front());
}

// The first fixed text of a kind of line: what its print statement holds.
std::string_view fixed_text(const LineFormat& format) {
  for (std::size_t i = 0; i < format.size; ++i) {
    if (format.pieces.at(i).kind == Piece::Kind::kText) {
      return format.pieces.at(i).text;
    }
  }
  return {};
}

const LineFormat& format_of(Happening what) {
  switch (what) {
    case Happening::kGridMade:
      return lines::kGrid;
    case Happening::kRowArrayMade:
      return lines::kRowArrayIndexed;
    case Happening::kRowArrayShownAgain:
      return lines::kRowArrayPointer;
    case Happening::kBlockMade:
      return lines::kStorage;
    case Happening::kCellStored:
      return lines::kCell;
    case Happening::kRuleAfterCells:
    case Happening::kRuleAfterReadBack:
      return lines::kRule;
    case Happening::kReadByPrintf:
      return lines::kPrintf;
    case Happening::kReadByCout:
      return lines::kCout;
    case Happening::kStopped:
      return lines::kStop;
    case Happening::kGridDestroyed:
      return lines::kGridDestroyed;
    case Happening::kRowDestroyed:
    case Happening::kRowUnwound:
      return lines::kRowDestroyed;
  }
  return lines::kStop;
}

[[noreturn]] void no_statement(Happening what, std::size_t found) {
  throw std::logic_error("the demo's source holds " + std::to_string(found) +
                         " statements writing " + std::string(format_of(what).what) +
                         " where one was expected");
}

Spot statement_of(Happening what) {
  const std::vector<Spot> found = statements_writing(fixed_text(format_of(what)));
  const bool after_read_back = what == Happening::kRuleAfterReadBack;
  const std::size_t expected = what == Happening::kRuleAfterCells || after_read_back ? 2 : 1;
  if (found.size() != expected) {
    no_statement(what, found.size());
  }
  return found[after_read_back ? 1 : 0];
}

// What a line's step tells beyond the printing, as the code of the statement
// that does it: the store of a cell line (arr[k][p] = cnt), the allocation
// that Setlen makes before it prints, the read of cell (1, 1) before each
// read-back's print. Found in the writers' function, the last before their
// last, or in the function that called theirs, where it is the only one.
struct Doing {
  std::string_view code;
  bool in_caller = false;
};

std::optional<Doing> doing_of(Happening what) {
  switch (what) {
    case Happening::kCellStored:
      return Doing{"] = ", false};
    case Happening::kBlockMade:
      return Doing{"make_block", true};
    case Happening::kReadByPrintf:
    case Happening::kReadByCout:
      return Doing{"arr[1][1]", false};
    default:
      return std::nullopt;
  }
}

[[noreturn]] void nothing_doing(std::string_view code, const std::string& function,
                                std::size_t found) {
  throw std::logic_error("the demo's function " + function + " holds " + std::to_string(found) +
                         " statements with `" + std::string(code) + "` where one was expected");
}

// The statements of `function` whose code holds `code`, in the order of the source.
std::vector<SourcePlace> statements_holding(std::string_view code, const std::string& function) {
  std::vector<SourcePlace> found;
  for (const ReadSource& source : read_sources()) {
    const std::string& blanked = source.code();
    for (std::size_t at = blanked.find(code); at != std::string::npos;
         at = blanked.find(code, at + 1)) {
      SourcePlace place = place_at(source, at);
      if (place.function == function &&
          (found.empty() || found.back().line != place.line || found.back().path != place.path)) {
        found.push_back(std::move(place));
      }
    }
  }
  return found;
}

SourcePlace statement_doing(const Doing& doing, const std::vector<SourcePlace>& writers,
                            const std::string& caller) {
  const SourcePlace& last = writers.back();
  const std::string& function = doing.in_caller ? caller : last.function;
  std::vector<SourcePlace> found = statements_holding(doing.code, function);
  if (doing.in_caller) {
    if (found.size() != 1) {
      nothing_doing(doing.code, function, found.size());
    }
    return found.front();
  }
  const auto after = std::find_if(found.begin(), found.end(), [&last](const SourcePlace& place) {
    return place.path == last.path && place.line >= last.line;
  });
  if (after == found.begin()) {
    nothing_doing(doing.code, function, 0);
  }
  return *std::prev(after);
}

// The calls from main that lead to the function writing a kind of line, that
// function left out: how the demo's code reaches it, which no statement
// spells out for the destructors (a scope's end and unique_ptr call them).
std::vector<std::string> callers_of(const Run& run, Happening what) {
  switch (what) {
    case Happening::kGridMade:
    case Happening::kRowArrayMade:
    case Happening::kRowArrayShownAgain:
      return {"main", "run", "Array2D::Array2D"};
    case Happening::kBlockMade:
      return {"main", "run", "Array2D::Array2D", "Array1D::Setlen"};
    case Happening::kCellStored:  // fill's own
    case Happening::kRuleAfterCells:
    case Happening::kReadByPrintf:
    case Happening::kReadByCout:
    case Happening::kRuleAfterReadBack:  // print_summary's own
      return {"main", "run"};
    case Happening::kStopped:
      // The read-back of cell (1, 1): the grid refuses row 1 when it has fewer
      // rows, else row 1 refuses element 1.
      return {"main",
              "run",
              "print_summary",
              run.rows < 2 ? "Array2D::operator[]" : "Array1D::operator[]",
              "checked_element",
              "expects_index"};
    case Happening::kGridDestroyed:
      return {"main", "run"};
    case Happening::kRowDestroyed:
      return {"main", "run", "Array2D::~Array2D"};
    case Happening::kRowUnwound:
      // The constructor's member arr2, destroyed as std::bad_alloc leaves it.
      return {"main", "run", "Array2D::Array2D (unwinding after std::bad_alloc)"};
  }
  return {};
}

}  // namespace

const std::vector<SourceFile>& demo_sources() {
  static const std::vector<SourceFile> files = {{"src/arrays.h", kArraysHeader},
                                                {"src/main.cpp", kMainSource}};
  return files;
}

std::vector<SourcePlace> statements_writing(Happening what) {
  const std::vector<Spot> found = statements_writing(fixed_text(format_of(what)));
  std::vector<SourcePlace> places;
  std::transform(found.begin(), found.end(), std::back_inserter(places),
                 [](const Spot& spot) { return spot.place(); });
  return places;
}

LineSource source_of_line(const Run& run, LineNumber n) {
  const Happening what = event_at(run, n).what;
  LineSource source;
  source.writers = line_writers(statement_of(what));
  source.calls = callers_of(run, what);
  const std::optional<Doing> doing = doing_of(what);
  source.did =
      doing ? statement_doing(*doing, source.writers, source.calls.back()) : source.writers.front();
  source.calls.push_back(source.writers.front().function);
  return source;
}

std::string written_at(const LineSource& source) {
  const SourcePlace& first = source.writers.front();
  std::size_t from = first.line;
  std::size_t to = source.writers.back().last_line;
  if (source.did.path == first.path && source.did.function == first.function) {
    from = std::min(from, source.did.line);
    to = std::max(to, source.did.last_line);
  }
  return std::string(first.path) + ":" + std::to_string(from) +
         (to > from ? "-" + std::to_string(to) : "");
}

SourcePlace row_array_release() {
  for (const ReadSource& source : read_sources()) {
    const std::string_view member = "arr2;";
    const std::size_t at = source.code().find("std::unique_ptr<Array1D[]> arr2;");
    if (at != std::string::npos) {
      SourcePlace place = place_at(source, at);
      place.function += "::" + std::string(member.substr(0, member.size() - 1));
      return place;
    }
  }
  throw std::logic_error("the demo's source holds no member that owns the row array");
}

SourcePlace block_allocation() {
  for (const ReadSource& source : read_sources()) {
    const std::size_t at = source.code().find("arr1 = make_block<int>(n);");
    if (at != std::string::npos) {
      return place_at(source, at);
    }
  }
  throw std::logic_error("the demo's source holds no Setlen that obtains a block");
}

std::string grid_owner() {
  for (const ReadSource& source : read_sources()) {
    const std::size_t at = source.code().find("Array2D arr(");
    if (at != std::string::npos) {
      return enclosing_function(source.code(), at);
    }
  }
  throw std::logic_error("the demo's source declares no grid arr");
}

std::string call_chain(const std::vector<std::string>& calls) {
  std::string chain;
  for (const std::string& call : calls) {
    chain += (chain.empty() ? "" : " \u2192 ") + call;
  }
  return chain;
}

}  // namespace diagram
