#include "svg_writer.h"

#include "columns.h"
#include "markup.h"

namespace diagram {

namespace {

// Monospaced fonts first, one that covers Hangul among them: DejaVu Sans Mono
// draws the hex digits, NanumGothicCoding (Debian's fonts-nanum) the Korean
// words; the others stand in on Windows and macOS.
constexpr const char* kFontStack =
    "'DejaVu Sans Mono', 'NanumGothicCoding', 'Noto Sans Mono CJK KR', Consolas, "
    "'Malgun Gothic', Menlo, 'Apple SD Gothic Neo', monospace";

constexpr const char* kStyle = R"svg(<style>
  rect.grid, rect.row-array, rect.row, rect.field, rect.padding, rect.block, rect.element,
  rect.elided { stroke: #37474f; stroke-width: 1.5; }
  rect.grid { fill: #e3f2fd; }
  rect.row-array { fill: #fff8e1; }
  rect.row { fill: #ffecb3; }
  rect.field { fill: #ffffff; stroke-width: 1; }
  rect.padding { fill: url(#hatch); stroke-width: 1; }
  rect.block { fill: #e8f5e9; }
  rect.element { fill: #ffffff; stroke-width: 1; }
  rect.elided { fill: #f5f5f5; stroke-dasharray: 4 3; stroke-width: 1; }
  rect.gap { fill: #ffffff; stroke: #9e9e9e; stroke-dasharray: 2 2; stroke-width: 1; }
  rect.no-block { fill: #fafafa; stroke: #9e9e9e; stroke-dasharray: 4 3; stroke-width: 1; }
  rect.landings { fill: #fff3e0; stroke: #ef6c00; stroke-dasharray: 4 3; stroke-width: 1; }
  rect.landing { fill: #ffffff; stroke: #ffb74d; stroke-width: 1; }
  rect.note { fill: #ffebee; stroke: #c62828; }
  rect.step { fill: #fff3e0; stroke: #e65100; }
  rect.legend { fill: #fafafa; stroke: #bdbdbd; }
  rect.questions { fill: #f1f8e9; stroke: #9ccc65; }
  rect.made { fill: #2e7d32; stroke: none; }
  rect.destroyed { fill: #c62828; stroke: none; }
  rect.ask { fill: #0d47a1; stroke: none; }
  text { fill: #212121; }
  text.small { font-size: 12px; fill: #455a64; }
  text.strong { font-weight: bold; }
  text.heading { font-size: 16px; font-weight: bold; }
  text.badge-text { fill: #ffffff; font-size: 12px; font-weight: bold; }
  path.arrow { fill: none; stroke: #37474f; stroke-width: 1.5; marker-end: url(#arrowhead); }
  circle.dot { fill: #37474f; }
  path.cross { display: none; fill: none; stroke: #b71c1c; stroke-width: 2; }
  svg.moment g[data-state="destroyed"] > rect { fill: #eeeeee; stroke-dasharray: 6 3; }
  svg.moment g[data-state="destroyed"] > path.cross { display: inline; }
  svg.moment g[data-state="being-destroyed"] > rect { stroke-dasharray: 6 3; }
  svg.moment g[data-state="never-finished"] > rect { fill: #f5f5f5; stroke-dasharray: 2 3; }
  svg.moment g.now > rect { stroke: #e65100; stroke-width: 3; }
  text.unwritten { font-style: italic; }
</style>
)svg";

constexpr const char* kDefinitions = R"svg(<defs>
  <marker id="arrowhead" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="7" markerHeight="7" orient="auto">
    <path d="M 0 0 L 10 5 L 0 10 z" fill="#37474f"/>
  </marker>
  <pattern id="hatch" width="6" height="6" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">
    <rect width="6" height="6" fill="#eceff1" stroke="none"/>
    <line x1="0" y1="0" x2="0" y2="6" stroke="#b0bec5" stroke-width="2"/>
  </pattern>
</defs>
)svg";

constexpr const char* kXmlDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                        "\n";
constexpr int kDotRadius = 4;
constexpr int kBadgeRadius = 9;

std::string data_attributes(const Attributes& data) {
  std::string all;
  for (const auto& [name, value] : data) {
    all += attribute("data-" + name, value);
  }
  return all;
}

}  // namespace

int width_of(std::string_view text, const Font& font) {
  return static_cast<int>(columns(text)) * font.advance;
}

void SvgWriter::open_box(const std::string& kind, int x, int y, int width, int height,
                         const Attributes& data, std::string_view extra_class) {
  const std::string indent = indentation();
  const std::string group_class =
      extra_class.empty() ? std::string("box") : "box " + std::string(extra_class);
  body_ += indent + "<g" + attribute("class", group_class) + attribute("data-kind", kind);
  body_ += data_attributes(data);
  const bool round = kind == "made";
  body_ += ">\n" + indent + "  <rect" + attribute("class", kind) +
           attribute("x", std::to_string(x)) + attribute("y", std::to_string(y)) +
           attribute("width", std::to_string(width)) + attribute("height", std::to_string(height)) +
           (round ? attribute("rx", std::to_string(kBadgeRadius)) : "") + "/>\n";
  ++depth_;
}

void SvgWriter::close_box() {
  --depth_;
  body_ += indentation() + "</g>\n";
}

void SvgWriter::text(int x, int top, std::string_view content, const Font& font,
                     std::string_view extra_class, const Attributes& data) {
  body_ += indentation() + "<text" +
           attribute("class", extra_class.empty() ? font.css_class : extra_class) +
           attribute("x", std::to_string(x)) + attribute("y", std::to_string(top + font.baseline)) +
           data_attributes(data) + ">" + escaped(content) + "</text>\n";
}

void SvgWriter::arrow(int x1, int y1, int x2, int y2, const Attributes& data) {
  const int middle = (x1 + x2) / 2;
  const std::string path =
      y1 == y2
          ? "M " + std::to_string(x1) + " " + std::to_string(y1) + " H " + std::to_string(x2)
          : "M " + std::to_string(x1) + " " + std::to_string(y1) + " H " + std::to_string(middle) +
                " V " + std::to_string(y2) + " H " + std::to_string(x2);
  body_ += indentation() + "<path" + attribute("class", "arrow") + attribute("d", path) +
           data_attributes(data) + "/>\n";
}

void SvgWriter::dot(int x, int y, const Attributes& data) {
  body_ += indentation() + "<circle" + attribute("class", "dot") +
           attribute("cx", std::to_string(x)) + attribute("cy", std::to_string(y)) +
           attribute("r", std::to_string(kDotRadius)) + data_attributes(data) + "/>\n";
}

void SvgWriter::cross(int x, int y, int width, int height) {
  const std::string path = "M " + std::to_string(x) + " " + std::to_string(y) + " L " +
                           std::to_string(x + width) + " " + std::to_string(y + height) + " M " +
                           std::to_string(x + width) + " " + std::to_string(y) + " L " +
                           std::to_string(x) + " " + std::to_string(y + height);
  body_ += indentation() + "<path" + attribute("class", "cross") + attribute("d", path) + "/>\n";
}

std::string SvgWriter::indentation() const {
  std::string blanks(static_cast<std::size_t>(depth_) * 2, ' ');
  return blanks;
}

std::string SvgWriter::document(int width, int height, std::string_view title,
                                std::string_view description, bool moment) const {
  const std::string size =
      attribute("width", std::to_string(width)) + attribute("height", std::to_string(height));
  return std::string(kXmlDeclaration) + "<svg" + attribute("xmlns", "http://www.w3.org/2000/svg") +
         (moment ? attribute("class", "moment") : "") + size +
         attribute("viewBox", "0 0 " + std::to_string(width) + " " + std::to_string(height)) +
         attribute("font-family", kFontStack) + attribute("font-size", std::to_string(kBody.size)) +
         ">\n<title>" + escaped(title) + "</title>\n<desc>" + escaped(description) + "</desc>\n" +
         kDefinitions + kStyle + "<rect" + attribute("class", "background") + size +
         attribute("fill", "#ffffff") + attribute("stroke", "none") + "/>\n" + body_ + "</svg>\n";
}

}  // namespace diagram
