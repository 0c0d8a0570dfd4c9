#ifndef ARRAY2D_DEMO_DIAGRAM_TEXT_CANVAS_H
#define ARRAY2D_DEMO_DIAGRAM_TEXT_CANVAS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace diagram {

// A page of fixed-width text to draw on, counted in terminal columns: text
// put at a line and a column overwrites what was there, a Hangul character
// taking two columns, and the page grows to hold it. The borders and arrows
// are ASCII, so that they line up in every terminal (box-drawing characters
// are wide in some East Asian ones).
class TextCanvas {
 public:
  void put(std::size_t line, std::size_t column, std::string_view utf8);
  // A box of `inner` columns between its borders, "+--+" above and below,
  // with `height` lines of "|  |" between, its top-left corner at (line, column).
  void box(std::size_t line, std::size_t column, std::size_t inner, std::size_t height);
  // Another canvas, its top-left corner at (line, column).
  void paste(std::size_t line, std::size_t column, const TextCanvas& other);

  [[nodiscard]] std::size_t height() const { return lines_.size(); }
  // The widest line's columns, trailing blanks left out.
  [[nodiscard]] std::size_t width() const;

  // Every line, without trailing blanks, each ended by a line feed.
  [[nodiscard]] std::string text() const;

 private:
  // One string per column: a character, or empty where the wide character
  // to its left goes on.
  using Line = std::vector<std::string>;

  std::vector<Line> lines_;
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TEXT_CANVAS_H
