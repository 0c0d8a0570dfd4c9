#ifndef ARRAY2D_DEMO_DIAGRAM_TEXT_DIAGRAM_H
#define ARRAY2D_DEMO_DIAGRAM_TEXT_DIAGRAM_H

#include <cstddef>
#include <string>
#include <vector>

#include "drawing.h"
#include "text_width.h"

namespace diagram {

// The drawing for a terminal, in UTF-8, no line wider than `width` columns:
// the stack on the left and the heap on the right when they fit side by
// side, else the stack above the heap, and a row's block below it when even
// that does not fit; notes wrap, and a line that still does not fit is cut,
// the diagram saying so at its end. Then the order of making, using and
// destroying with the Korean words. Borders and arrows are ASCII.
std::string render_text(const Drawing& drawing, const Captions& captions,
                        std::size_t width = kDefaultWidth);

// The lines of `whole` (each ended by a line feed), each cut to `width` as
// the text form cuts them, and when one is, the line that says so and which
// --width shows them whole; with the widest line before any cut.
struct CutPage {
  std::string text;
  std::size_t widest = 0;
};
CutPage cut_page(const std::string& whole, const Captions& captions, std::size_t width);

// How many lines each part of a run's text form takes, at least: the notes
// above the picture, the heap's heading and the row array's title, and each
// band of a row (or of rows left out), in order. Two runs' pictures drawn
// each as tall as either needs stand level side by side.
struct TextFit {
  std::size_t top = 0;
  std::size_t titles = 0;
  std::vector<std::size_t> bands;
};

// A run's text form for a document that holds two: under `heading`, with
// the key when asked, and without the title, legend and questions, which the
// document words once for both; each part at least as tall as `at_least`
// asks. Its lines, without line ends, cut to `width` as the text form cuts
// them (saying so at the end); and how tall each part is of itself, with
// the widest line before any cut.
struct TextPart {
  std::vector<std::string> lines;
  TextFit fit;
  std::size_t widest = 0;
};
TextPart render_text_part(const Drawing& drawing, const Captions& captions, std::size_t width,
                          const std::string& heading, bool with_key, const TextFit& at_least = {});

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TEXT_DIAGRAM_H
