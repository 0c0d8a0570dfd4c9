/*
 * Keeps a page as lines of one-column cells and joins them into text at the end. A line is grown
 * with blanks only as far as a write needs, so lines differ in length, and a later write replaces
 * earlier cells. Trailing blanks are ignored when a canvas is pasted, measured or turned into
 * text.
 */
#include "text_canvas.h"

#include <algorithm>

#include "columns.h"

namespace diagram {

namespace {

// How many columns of the line hold something but blanks.
std::size_t used(const std::vector<std::string>& line) {
  // Searched from the right. The emptied second cell of a wide character is not a blank, so it
  // counts: a line ending in a wide character put at column 3 uses 5 columns.
  const auto last =
      std::find_if(line.rbegin(), line.rend(), [](const std::string& cell) { return cell != " "; });
  return static_cast<std::size_t>(line.rend() - last);
}

}  // namespace

void TextCanvas::put(std::size_t line, std::size_t column, std::string_view utf8) {
  if (lines_.size() <= line) {
    lines_.resize(line + 1);
  }
  Line& row = lines_[line];
  for (std::size_t i = 0; i < utf8.size();) {
    const std::string_view character = character_at(utf8, i);
    const std::size_t wide = columns(character);
    if (row.size() < column + wide) {
      row.resize(column + wide, " ");
    }
    row[column] = std::string(character);
    // The second cell is emptied rather than left blank, so that joining the cells gives the
    // character once, with no space after it.
    if (wide == 2) {
      row[column + 1].clear();
    }
    column += wide;
    i += character.size();
  }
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

void TextCanvas::paste(std::size_t line, std::size_t column, const TextCanvas& other) {
  for (std::size_t i = 0; i < other.lines_.size(); ++i) {
    const Line& from = other.lines_[i];
    const std::size_t length = used(from);
    if (lines_.size() <= line + i) {
      lines_.resize(line + i + 1);
    }
    Line& to = lines_[line + i];
    if (to.size() < column + length) {
      to.resize(column + length, " ");
    }
    std::copy(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(length),
              to.begin() + static_cast<std::ptrdiff_t>(column));
  }
}

std::size_t TextCanvas::width() const {
  std::size_t widest = 0;
  for (const Line& line : lines_) {
    widest = std::max(widest, used(line));
  }
  return widest;
}

std::string TextCanvas::text() const {
  std::string page;
  for (const Line& line : lines_) {
    const std::size_t length = used(line);
    for (std::size_t i = 0; i < length; ++i) {
      page += line[i];
    }
    page += '\n';
  }
  return page;
}

}  // namespace diagram
