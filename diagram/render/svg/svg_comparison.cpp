#include "svg_comparison.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

#include "columns.h"
#include "svg_writer.h"

namespace diagram {

namespace {

// As a single run's picture lays itself out: the margin around the whole,
// the room inside a box, and the gap between parts.
constexpr int kEdge = 24;
constexpr int kInside = 8;
constexpr int kSpace = 6;
constexpr int kIndent = 2 * kInside;  // of what each run says under a topic

// A line of the differences: its text, its font and how far in it starts.
struct Line {
  std::string text;
  const Font* font;
  int indent;
};

// "a", "b": a run's name as its group's data-run.
std::string run_key(const std::string& name) {
  std::string key;
  for (const char c : name) {
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

// The differences in lines no wider than `width` pixels: the heading, the
// sentence on the shapes, then each topic with what both, or each, say.
std::vector<Line> difference_lines(const Comparison& comparison, int width) {
  std::vector<Line> lines;
  const auto add = [&lines, width](const std::string& text, const Font& font, int indent) {
    const std::size_t room = static_cast<std::size_t>(std::max(width - indent, 0) / font.advance);
    const std::vector<std::string> wrapped = wrapped_to(text, room);
    std::transform(wrapped.begin(), wrapped.end(), std::back_inserter(lines),
                   [&font, indent](const std::string& line) {
                     return Line{line, &font, indent};
                   });
  };
  add(comparison.differences_heading, kHeading, 0);
  add(comparison.shape, kBody, 0);
  for (const Difference& each : comparison.differences) {
    add(each.topic, kStrong, 0);
    if (each.same()) {
      add(each.both, kBody, kIndent);
    } else {
      for (std::size_t i = 0; i < each.each.size(); ++i) {
        add(comparison.runs.at(i).name + ": " + each.each.at(i), kBody, kIndent);
      }
    }
    if (!each.note.empty()) {
      add(each.note, kBody, kIndent);
    }
  }
  return lines;
}

}  // namespace

std::string render_svg_comparison(const Comparison& comparison, const Captions& captions,
                                  Legend legend) {
  // Each picture measured first, then drawn where the measures put it.
  const std::array<SvgPart, 2> parts{
      render_svg_part(comparison.runs[0].drawing, captions, comparison.runs[0].heading),
      render_svg_part(comparison.runs[1].drawing, captions, comparison.runs[1].heading)};
  SvgWriter svg;
  const int width =
      std::max(parts[0].width + parts[1].width, 2 * kEdge + width_of(comparison.heading, kHeading));
  int top = kEdge;
  svg.text(kEdge, top, comparison.heading, kHeading);
  top += kHeading.line + 4;
  if (legend == Legend::kUnderPicture) {
    const std::string key = captions.svg_key();
    svg.text(kEdge, top, key, kSmall, "small key");
    top += kSmall.line + 2 * kSpace;
    const std::vector<Line> lines = difference_lines(comparison, width - 2 * kEdge - 2 * kInside);
    const int height =
        std::accumulate(lines.begin(), lines.end(), 2 * kSpace,
                        [](int sum, const Line& line) { return sum + line.font->line; });
    svg.open_box("differences", kEdge, top, width - 2 * kEdge, height, {});
    int line_top = top + kSpace;
    for (const Line& line : lines) {
      svg.text(kEdge + kInside + line.indent, line_top, line.text, *line.font);
      line_top += line.font->line;
    }
    svg.close_box();
    top += height;
  }
  top += 2 * kSpace;
  // The columns of both pictures level: the one whose notes above them are
  // shorter is drawn lower by the difference, where it goes.
  const int columns_top = std::max(parts[0].columns_top, parts[1].columns_top);
  int bottom = top;
  int x = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const ComparedRun& run = comparison.runs.at(i);
    const int y = top + columns_top - parts.at(i).columns_top;
    const SvgPart part = render_svg_part(run.drawing, captions, run.heading, x, y);
    svg.place(part.elements, {{"run", run_key(run.name)}, {"label", run.label}});
    bottom = std::max(bottom, y + part.height);
    x += part.width;
  }
  svg.open_box("divider", parts[0].width - 1, top, 2, bottom - top - kEdge, {});
  svg.close_box();
  return svg.document(width, bottom, comparison.title, comparison.description,
                      comparison.at.has_value());
}

}  // namespace diagram
