/*
 * Turns text into markup in single passes that build a new string, with escaped as the step both
 * attribute and with_code_elements send their text through.
 */
#include "markup.h"

#include <algorithm>

namespace diagram {

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each input byte is looked at once, so the & of an entity just written is not escaped again.
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string attribute(std::string_view name, std::string_view value) {
  constexpr char kQuote = '"';
  return " " + std::string(name) + "=" + kQuote + escaped(value) + kQuote;
}

namespace {

constexpr char kCodeMark = '`';

}  // namespace

std::string with_code_elements(std::string_view caption) {
  std::string out;
  bool code = false;
  for (std::size_t start = 0; start <= caption.size();) {
    // With no mark left, find gives npos and min makes it the end, so the tail is still written
    // and the loop stops.
    const std::size_t mark = std::min(caption.find(kCodeMark, start), caption.size());
    out += escaped(caption.substr(start, mark - start));
    if (mark < caption.size()) {
      out += code ? "</code>" : "<code>";
      code = !code;
    }
    start = mark + 1;
  }
  // An odd number of marks leaves an element open, closed here.
  return code ? out + "</code>" : out;
}

std::string without_code_marks(std::string_view caption) {
  std::string out(caption);
  out.erase(std::remove(out.begin(), out.end(), kCodeMark), out.end());
  return out;
}

}  // namespace diagram
