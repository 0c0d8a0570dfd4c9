/*
 * Draws by overwriting spans of blank-padded strings, one per line, which lengthen when something
 * is put past their end.
 */
#include "text_canvas.h"

namespace diagram {

void TextCanvas::put(std::size_t line, std::size_t column, std::string_view text) {
  if (lines_.size() <= line) {
    lines_.resize(line + 1);
  }
  std::string& row = lines_[line];
  // Widening first keeps `column` within the row; replace() throws when its position lies past the
  // end.
  if (row.size() < column + text.size()) {
    row.resize(column + text.size(), ' ');
  }
  row.replace(column, text.size(), text);
}

void TextCanvas::box(std::size_t line, std::size_t column, std::size_t inner, std::size_t height) {
  const std::string border = "+" + std::string(inner, '-') + "+";
  put(line, column, border);
  for (std::size_t i = 1; i <= height; ++i) {
    put(line + i, column, "|");
    put(line + i, column + inner + 1, "|");
  }
  put(line + height + 1, column, border);
}

std::string TextCanvas::text() const {
  std::string page;
  for (const std::string& line : lines_) {
    const std::size_t end = line.find_last_not_of(' ');
    // A line of blanks gives npos and comes out empty, not dropped.
    page.append(line, 0, end == std::string::npos ? 0 : end + 1);
    page += '\n';
  }
  return page;
}

}  // namespace diagram
