#ifndef ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H
#define ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H

#include <string>
#include <string_view>

#include "drawing.h"

namespace diagram {

// Where the key and the lists of making, use and destroying go: drawn under
// the picture, or left to the page that shows it, which writes them as text.
enum class Legend { kUnderPicture, kLeftToPage };

// How the parts are placed. In columns, as on paper: the stack, the row array
// and the blocks side by side, every caption on one line. Flowing, for a
// page's pane, a laptop's or a phone's: one narrow column of the grid, the row
// array under it and each block under that, so that a row and its block are
// seen together; the keys and every landing in a column beside it, and
// captions wrapped to their column; a caption that changes by step takes as
// many lines as its longest step's text.
enum class Layout { kColumns, kFlowing };

// The drawing as a standalone SVG document in UTF-8, with a title and a
// description in words for a screen reader.
std::string render_svg(const Drawing& drawing, const Captions& captions,
                       Legend legend = Legend::kUnderPicture, Layout layout = Layout::kColumns);

// The SHA-256, in hex digits, of the text of the style element every SVG
// holds: a page that holds the SVG names it in its Content-Security-Policy.
std::string_view svg_style_sha256();

// A drawing's picture for a document that sets two side by side: its
// elements under `heading` instead of the picture's own, without its key,
// legend and questions, which the document words once for both, its top
// left corner at (x, y) of the document; its size, margins included; and
// where its columns (the stack and the heap) start below its top, so that
// the document can set two pictures' columns level.
struct SvgPart {
  std::string elements;
  int width = 0;
  int height = 0;
  int columns_top = 0;
};
SvgPart render_svg_part(const Drawing& drawing, const Captions& captions,
                        const std::string& heading, int x = 0, int y = 0);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_SVG_DIAGRAM_H
