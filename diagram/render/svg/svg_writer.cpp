/*
 * Builds an SVG document by appending text to one growing string, body_. Elements are painted in
 * the order of the calls, so what is written later lies over what came before. Callers give
 * coordinates of their own picture, and the origin that the shapes add moves that picture within a
 * larger document. Boxes nest: opening one leaves its group open until the matching close, and the
 * depth kept between the two serves only to indent. Once the boxes are closed, document() wraps
 * the body with its size, title, definitions, style and background.
 */
#include "svg_writer.h"

#include <algorithm>

#include "columns.h"
#include "markup.h"
#include "svg_style.h"

namespace diagram {

namespace {

// Monospaced fonts first, one that covers Hangul among them: DejaVu Sans Mono
// draws the hex digits, NanumGothicCoding (Debian's fonts-nanum) the Korean
// words; the others stand in on Windows and macOS.
constexpr const char* kFontStack =
    "'DejaVu Sans Mono', 'NanumGothicCoding', 'Noto Sans Mono CJK KR', Consolas, "
    "'Malgun Gothic', Menlo, 'Apple SD Gothic Neo', monospace";

// The marker's refX of 10 is the tip of its triangle, so an arrowhead ends exactly on a path's
// last point, and orient="auto" turns it along the last segment. The path methods below therefore
// choose their last segment by the way the head should point.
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
// Half of kBadgeHeight (18), so a box of that height ends in half circles; with no ry given, SVG
// takes it from rx.
constexpr int kBadgeRadius = 9;

std::string data_attributes(const Attributes& data) {
  std::string all;
  for (const auto& [name, value] : data) {
    all += attribute("data-" + name, value);
  }
  return all;
}

}  // namespace

std::string_view svg_style_sha256() { return kSvgStyleSha256; }

// Text is never measured: columns times a fixed advance holds only while the font is monospaced.
// At an advance of 8, text of 5 columns takes 40 pixels.
int width_of(std::string_view text, const Font& font) {
  return static_cast<int>(columns(text)) * font.advance;
}

// The rectangle comes first in its group, so the contents written before close_box() lie over it.
// The data attributes go on the group, where a page can reach the box and its contents together.
void SvgWriter::open_box(const std::string& kind, int x, int y, int width, int height,
                         const Attributes& data, std::string_view extra_class) {
  x += origin_x_;
  y += origin_y_;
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

// The depth drops before the tag is indented, which sets it level with its opening tag. Call it
// once for each open_box(): indentation() casts the depth to an unsigned length, so it must not
// fall below zero.
void SvgWriter::close_box() {
  --depth_;
  body_ += indentation() + "</g>\n";
}

// Takes the top of the line, while SVG places text by its baseline, hence the added font.baseline.
// A non-empty extra_class replaces the font's class here; in open_box() it is added to "box".
void SvgWriter::text(int x, int top, std::string_view content, const Font& font,
                     std::string_view extra_class, const Attributes& data) {
  x += origin_x_;
  top += origin_y_;
  body_ += indentation() + "<text" +
           attribute("class", extra_class.empty() ? font.css_class : extra_class) +
           attribute("x", std::to_string(x)) + attribute("y", std::to_string(top + font.baseline)) +
           data_attributes(data) + ">" + escaped(content) + "</text>\n";
}

// Several lines share one text element, so that the class and data attributes cover them all. Each
// tspan has its own x and y, as SVG would otherwise run on from the end of the line before; with a
// baseline of 12 and a line of 16, a top of 100 gives 112, then 128.
void SvgWriter::lines(int x, int top, const std::vector<std::string>& lines, const Font& font,
                      std::string_view extra_class, const Attributes& data) {
  if (lines.size() == 1) {
    text(x, top, lines.front(), font, extra_class, data);
    return;
  }
  const std::string left = attribute("x", std::to_string(x));
  body_ += indentation() + "<text" +
           attribute("class", extra_class.empty() ? font.css_class : extra_class) + left +
           attribute("y", std::to_string(top + font.baseline)) + data_attributes(data) + ">";
  for (const std::string& line : lines) {
    body_ += "<tspan" + left + attribute("y", std::to_string(top + font.baseline)) + ">" +
             escaped(line) + "</tspan>";
    top += font.line;
  }
  body_ += "</text>\n";
}

void SvgWriter::arrow(int x1, int y1, int x2, int y2, const Attributes& data) {
  if (y1 == y2) {
    body_ += indentation() + "<path" + attribute("class", "arrow") +
             attribute("d", "M " + std::to_string(x1 + origin_x_) + " " +
                                std::to_string(y1 + origin_y_) + " H " +
                                std::to_string(x2 + origin_x_)) +
             data_attributes(data) + "/>\n";
    return;
  }
  // Passed on without the origin, which elbow() adds itself. The bend is halfway: from x 100 to
  // 164, it is at 132.
  elbow(x1, y1, (x1 + x2) / 2, x2, y2, data);
}

// Across to the lane, along it to y2, then across to x2, so the head points sideways. From (10,
// 20) by lane 40 to (90, 60), at origin 0, the path is M 10 20 H 40 V 60 H 90.
void SvgWriter::elbow(int x1, int y1, int lane, int x2, int y2, const Attributes& data) {
  const std::string path = "M " + std::to_string(x1 + origin_x_) + " " +
                           std::to_string(y1 + origin_y_) + " H " +
                           std::to_string(lane + origin_x_) + " V " +
                           std::to_string(y2 + origin_y_) + " H " + std::to_string(x2 + origin_x_);
  body_ += indentation() + "<path" + attribute("class", "arrow") + attribute("d", path) +
           data_attributes(data) + "/>\n";
}

// Ends with a vertical run, so the head enters from above as long as over is less than y2. For a
// block without an address, draw_blocks_under() passes top + 6 as over and top + 12 as y2, which
// leaves 6 pixels for that last run.
void SvgWriter::elbow_down(int x1, int y1, int lane, int over, int x2, int y2,
                           const Attributes& data) {
  const std::string path =
      "M " + std::to_string(x1 + origin_x_) + " " + std::to_string(y1 + origin_y_) + " H " +
      std::to_string(lane + origin_x_) + " V " + std::to_string(over + origin_y_) + " H " +
      std::to_string(x2 + origin_x_) + " V " + std::to_string(y2 + origin_y_);
  body_ += indentation() + "<path" + attribute("class", "arrow") + attribute("d", path) +
           data_attributes(data) + "/>\n";
}

void SvgWriter::dot(int x, int y, const Attributes& data) {
  x += origin_x_;
  y += origin_y_;
  body_ += indentation() + "<circle" + attribute("class", "dot") +
           attribute("cx", std::to_string(x)) + attribute("cy", std::to_string(y)) +
           attribute("r", std::to_string(kDotRadius)) + data_attributes(data) + "/>\n";
}

void SvgWriter::cross(int x, int y, int width, int height) {
  x += origin_x_;
  y += origin_y_;
  // Both diagonals in one path; the second M lifts the pen between them.
  const std::string path = "M " + std::to_string(x) + " " + std::to_string(y) + " L " +
                           std::to_string(x + width) + " " + std::to_string(y + height) + " M " +
                           std::to_string(x + width) + " " + std::to_string(y) + " L " +
                           std::to_string(x) + " " + std::to_string(y + height);
  body_ += indentation() + "<path" + attribute("class", "cross") + attribute("d", path) + "/>\n";
}

// Takes markup that is already finished: it is neither escaped nor moved by the origin, so its
// coordinates must already be those of this document.
void SvgWriter::place(const std::string& elements, const Attributes& data) {
  const std::string indent = indentation();
  body_ += indent + "<g" + attribute("class", "placed") + data_attributes(data) + ">\n";
  // Each line one level deeper: the elements were written at the top level.
  for (std::size_t start = 0; start < elements.size();) {
    // Without a final newline, find() gives npos and the minimum falls back to the last character.
    // For "ab\ncd" the ends are 2 and 4, and start then reaches 5, the size, which stops the loop.
    // Empty elements never get here, so size() - 1 can't wrap around.
    const std::size_t end = std::min(elements.find('\n', start), elements.size() - 1);
    body_ += "  " + elements.substr(start, end - start + 1);
    start = end + 1;
  }
  body_ += indent + "</g>\n";
}

std::string SvgWriter::indentation() const {
  std::string blanks(static_cast<std::size_t>(depth_) * 2, ' ');
  return blanks;
}

// The viewBox repeats the width and height, so one unit is one pixel at the natural size. The
// background comes before body_, or it would cover the drawing. A browser checks a style's hash
// against its exact text, including the newline after the opening tag: changing that newline or
// kSvgStyle calls for a new kSvgStyleSha256.
std::string SvgWriter::document(int width, int height, std::string_view title,
                                std::string_view description, bool moment) const {
  const std::string size =
      attribute("width", std::to_string(width)) + attribute("height", std::to_string(height));
  return std::string(kXmlDeclaration) + "<svg" + attribute("xmlns", "http://www.w3.org/2000/svg") +
         (moment ? attribute("class", "moment") : "") + size +
         attribute("viewBox", "0 0 " + std::to_string(width) + " " + std::to_string(height)) +
         attribute("font-family", kFontStack) + attribute("font-size", std::to_string(kBody.size)) +
         ">\n<title>" + escaped(title) + "</title>\n<desc>" + escaped(description) + "</desc>\n" +
         kDefinitions + "<style>\n" + std::string(kSvgStyle) + "</style>\n" + "<rect" +
         attribute("class", "background") + size + attribute("fill", "#ffffff") +
         attribute("stroke", "none") + "/>\n" + body_ + "</svg>\n";
}

}  // namespace diagram
