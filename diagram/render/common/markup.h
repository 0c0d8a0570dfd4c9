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

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_MARKUP_H
