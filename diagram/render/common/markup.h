#ifndef ARRAY2D_DEMO_DIAGRAM_MARKUP_H
#define ARRAY2D_DEMO_DIAGRAM_MARKUP_H

// Text made safe for SVG and HTML alike, in element content and in quoted
// attribute values: every transcript byte and caption passes through here.

#include <string>
#include <string_view>

namespace diagram {

// &, <, > and " as entities; every other byte as it is.
std::string escaped(std::string_view text);

// ` name="value"`, the value escaped.
std::string attribute(std::string_view name, std::string_view value);

// A caption marks each code name it holds with backticks ("written by
// `fill`"), which the text form shows as they are. On a page each is a
// <code> element, the rest escaped; in SVG, whose fonts are all monospaced,
// it is drawn without the marks.
std::string with_code_elements(std::string_view caption);
std::string without_code_marks(std::string_view caption);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_MARKUP_H
