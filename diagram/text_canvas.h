#ifndef ARRAY2D_DEMO_DIAGRAM_TEXT_CANVAS_H
#define ARRAY2D_DEMO_DIAGRAM_TEXT_CANVAS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace diagram {

// A page of fixed-width text to draw on: text put at a line and a column
// overwrites what was there, and the page grows to hold it. Only ASCII goes
// on the page, one byte to a column, so that columns line up in every
// terminal (box-drawing characters are wide in some East Asian ones).
class TextCanvas {
 public:
  void put(std::size_t line, std::size_t column, std::string_view text);
  // A box of `inner` columns between its borders, "+--+" above and below,
  // with `height` lines of "|  |" between, its top-left corner at (line, column).
  void box(std::size_t line, std::size_t column, std::size_t inner, std::size_t height);

  // Every line, without trailing blanks, each ended by a line feed.
  [[nodiscard]] std::string text() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TEXT_CANVAS_H
