#include "text_diagram.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "format.h"
#include "story.h"
#include "text_canvas.h"
#include "words.h"

namespace diagram {

namespace {

// Columns and lines of the picture. Each drawn row takes a band of lines: its
// box in the row array, with its block beside it at the height of its arr1.
constexpr std::size_t kArrowColumns = 5;      // "---->" between two boxes, at least
constexpr std::size_t kRowBandLines = 6;      // five lines of fields and a border
constexpr std::size_t kLeftOutBandLines = 2;  // one line and a border
constexpr std::size_t kArr1Line = 3;          // within the band
constexpr std::size_t kAddressDigits = 4;     // shown under each element

std::string str(std::int64_t n) { return std::to_string(n); }
std::string str(std::uint64_t n) { return std::to_string(n); }

std::string right(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string left(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// The last hex digits of an address, enough to tell a row's elements apart.
std::string address_tail(Address address) {
  const std::string digits = hex(address);
  return digits.size() > kAddressDigits ? digits.substr(digits.size() - kAddressDigits) : digits;
}

// One drawn cell of a block, or the gap where elements are left out.
struct CellText {
  std::string value;
  std::string under;  // the address digits, or how many are left out
};

std::string row_header(std::int64_t index, const std::string& address) {
  return " [" + str(index) + "] @" + address;
}

// A row object's lines inside its box, arr1's at kArr1Line - 1.
std::vector<std::string> row_fields(const Run& run, const Row& row) {
  const std::string pointer_at = "+0";
  const std::string len_at = "+" + str(run.pointer_size());
  const std::string padding_at = "+" + str(run.pointer_size() + kIntSize);
  const std::size_t width = padding_at.size() + 1;
  return {row_header(row.index, hex(row.object)),
          " " + str(run.row_size) + " bytes:", "   " + left(pointer_at, width) + "arr1 o",
          "   " + left(len_at, width) + "len = " + str(run.cols),
          run.padding() == 0
              ? "   no padding"
              : "   " + left(padding_at, width) + "padding, " +
                    count_of(static_cast<std::int64_t>(run.padding()), "byte", "bytes")};
}

std::string left_out_rows(const Run& run) {
  return " ... rows " + str(Shown::kHead) + " to " + str(run.rows - Shown::kTail - 1);
}

// Draws a run onto a canvas of its own. Refers to the run it draws, which
// must outlive it; the columns are measured before anything is drawn.
class TextPicture {
 public:
  explicit TextPicture(const Run& run) : run_(run) { measure(); }

  std::string draw();

 private:
  void measure();
  void draw_top();
  void draw_stack();
  void draw_rows();
  std::size_t draw_row(const Row& row, std::size_t top);
  std::size_t draw_left_out(std::size_t top);
  void draw_block(const Row& row, std::size_t top);
  void draw_gap(const Row& row, std::size_t top);
  // The order of making, using and destroying, below the picture: the one
  // part with Korean words, kept off the canvas.
  [[nodiscard]] std::string story() const;
  [[nodiscard]] std::vector<CellText> cells_of(const Row& row) const;

  const Run& run_;
  TextCanvas canvas_;
  std::size_t headings_ = 0;  // the line of "stack" and "heap", below the title and its notes
  std::size_t stack_inner_ = 0;
  std::size_t heap_column_ = 0;
  std::size_t row_inner_ = 0;
  std::size_t block_column_ = 0;
  std::size_t value_width_ = 0;
};

void TextPicture::measure() {
  headings_ = run_.stopped() ? 4 : 3;
  stack_inner_ = std::max(std::string(" arr2 o-").size(), (" len = " + str(run_.rows)).size()) + 1;
  // Room for the widest address wherever one sits before a column, so that
  // every run of one shape gets the same picture, whatever its addresses.
  const std::string widest(kWidestAddress, 'f');
  heap_column_ = std::max(("arr: Array2D @" + widest).size(), stack_inner_ + 2) + kArrowColumns;
  row_inner_ = std::string(" (no row objects)").size() + 1;
  for (const Row& row : run_.drawn_rows) {
    for (const std::string& field : row_fields(run_, row)) {
      row_inner_ = std::max(row_inner_, field.size() + 2);
    }
    row_inner_ = std::max(row_inner_, row_header(row.index, widest).size() + 2);
  }
  if (Shown(run_.rows).elided()) {
    row_inner_ = std::max(row_inner_, left_out_rows(run_).size() + 1);
  }
  block_column_ = heap_column_ + row_inner_ + 2 + kArrowColumns;
  value_width_ = kAddressDigits;
  for (const Row& row : run_.drawn_rows) {
    for (const Cell& cell : row.cells) {
      value_width_ = std::max(value_width_, str(cell.value).size());
    }
  }
}

std::string TextPicture::draw() {
  draw_top();
  draw_stack();
  draw_rows();
  return canvas_.text() + "\n" + story();
}

void TextPicture::draw_top() {
  canvas_.put(
      0, 0, "array2d_diagram: " + grid_named(run_) + ", drawn from the addresses its run printed");
  canvas_.put(1, 0,
              "o--> an owning pointer and what it owns; under each element, the last " +
                  str(std::uint64_t{kAddressDigits}) + " hex digits of its address");
  if (run_.stop_line) {
    canvas_.put(2, 0,
                "The run stopped at line " + str(*run_.stop_line) +
                    " with Out of index range: the process ended before anything was "
                    "destroyed, so everything is drawn still alive.");
  }
  canvas_.put(headings_, 0, "stack");
  canvas_.put(headings_, heap_column_, "heap");
  canvas_.put(headings_ + 1, 0, "arr: Array2D @" + hex(run_.grid));
  canvas_.put(headings_ + 1, heap_column_,
              "row array @" + hex(run_.row_array) + ": " + str(run_.rows) + " x Array1D, " +
                  str(run_.row_size) + " bytes each");
}

void TextPicture::draw_stack() {
  const std::size_t top = headings_ + 2;
  canvas_.box(top, 0, stack_inner_, 2);
  const std::string pointer = "arr2 o";
  canvas_.put(top + 1, 2, pointer + std::string(heap_column_ - 2 - pointer.size() - 1, '-') + ">");
  canvas_.put(top + 1, stack_inner_ + 1, "+");
  canvas_.put(top + 2, 2, "len = " + str(run_.rows));
}

void TextPicture::draw_rows() {
  std::size_t top = headings_ + 2;
  if (run_.rows == 0) {
    canvas_.box(top, heap_column_, row_inner_, 1);
    canvas_.put(top + 1, heap_column_ + 1, " (no row objects)");
    return;
  }
  const Shown rows(run_.rows);
  for (const Row& row : run_.drawn_rows) {
    if (rows.elided() && row.index == run_.rows - Shown::kTail) {
      top = draw_left_out(top);
    }
    top = draw_row(row, top);
  }
}

std::size_t TextPicture::draw_row(const Row& row, std::size_t top) {
  canvas_.box(top, heap_column_, row_inner_, kRowBandLines - 1);
  const std::vector<std::string> fields = row_fields(run_, row);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    canvas_.put(top + 1 + i, heap_column_ + 1, fields[i]);
  }
  const std::size_t arrow_line = top + kArr1Line;
  const std::size_t dot = heap_column_ + 1 + fields[kArr1Line - 1].size();
  canvas_.put(arrow_line, dot, std::string(block_column_ - dot - 1, '-') + ">");
  canvas_.put(arrow_line, heap_column_ + row_inner_ + 1, "+");
  draw_block(row, top);
  return top + kRowBandLines;
}

std::size_t TextPicture::draw_left_out(std::size_t top) {
  canvas_.box(top, heap_column_, row_inner_, kLeftOutBandLines - 1);
  canvas_.put(top + 1, heap_column_ + 1, left_out_rows(run_));
  canvas_.put(top + 1, block_column_,
              "... " + str(Shown(run_.rows).left_out()) + " rows and their blocks left out");
  return top + kLeftOutBandLines;
}

std::vector<CellText> TextPicture::cells_of(const Row& row) const {
  std::vector<CellText> cells;
  const Shown elements(run_.cols);
  for (const Cell& cell : row.cells) {
    if (elements.elided() && cell.index == run_.cols - Shown::kTail) {
      cells.push_back({"...", str(elements.left_out()) + " more"});
    }
    cells.push_back({str(cell.value), address_tail(cell.address)});
  }
  return cells;
}

void TextPicture::draw_block(const Row& row, std::size_t top) {
  if (!row.block) {
    canvas_.put(top + kArr1Line, block_column_, "(a block of no ints: the line shows no address)");
    return;
  }
  canvas_.put(top + 1, block_column_,
              "block @" + hex(*row.block) + ": row " + str(row.index) + "'s " +
                  count_of(run_.cols, "int", "ints") + ", " + str(run_.block_size()) + " bytes");
  std::string border;
  std::string values;
  std::string under;
  for (const CellText& cell : cells_of(row)) {
    const std::size_t width = std::max({value_width_, cell.value.size(), cell.under.size()});
    border += "+" + std::string(width + 2, '-');
    values += "| " + right(cell.value, width) + " ";
    under += "  " + right(cell.under, width) + " ";
  }
  canvas_.put(top + kArr1Line - 1, block_column_, border + "+");
  canvas_.put(top + kArr1Line, block_column_, values + "|");
  canvas_.put(top + kArr1Line + 1, block_column_, border + "+");
  canvas_.put(top + kArr1Line + 2, block_column_, under);
  draw_gap(row, top);
}

// Under a block, how far it is to the next row's block, when both are drawn.
void TextPicture::draw_gap(const Row& row, std::size_t top) {
  const auto next = static_cast<std::size_t>(row.index + 1);
  if (next >= run_.blocks.size() || !Shown(run_.rows).contains(row.index + 1)) {
    return;
  }
  const Address here = *row.block;
  const Address there = run_.blocks[next];
  std::string note;
  if (there > here) {
    const std::uint64_t distance = there - here;
    note = str(distance) + " bytes to the next block: " + str(run_.block_size()) + " of ints, " +
           str(distance - run_.block_size()) + " of the allocator's";
  } else {
    note = "the next block starts " + str(here - there) + " bytes before this one";
  }
  canvas_.put(top + kRowBandLines, block_column_, note);
}

std::string TextPicture::story() const {
  const Story story = story_of(run_);
  std::size_t number_width = 0;
  std::size_t lines_width = 0;
  for (const auto* steps : {&story.made, &story.used, &story.destroyed}) {
    for (const Step& step : *steps) {
      number_width = std::max(number_width, step.number.size());
      lines_width = std::max(lines_width, step.lines.size());
    }
  }
  const std::string indent(2 + number_width + 2 + lines_width + 2, ' ');
  std::string text;
  const auto list = [&](const std::string& heading, const std::vector<Step>& steps) {
    text += heading + "\n";
    for (const Step& step : steps) {
      text += "  " + right(step.number, number_width) + "  " + left(step.lines, lines_width) +
              "  " + step.what + "\n";
    }
  };
  const auto word = [](const KoreanWord& korean) {
    return std::string(korean.utf8) + ", \"" + std::string(korean.meaning) + "\"";
  };
  list("made (" + word(kConstructor) + "), in the order of the lines:", story.made);
  list("used:", story.used);
  if (run_.stopped()) {
    return text + "destroyed (" + word(kDestructor) + "): " + story.after_destruction + "\n";
  }
  list("destroyed (" + word(kDestructor) + "), in the order of the lines:", story.destroyed);
  return text + indent + story.after_destruction + "\n";
}

}  // namespace

std::string render_text(const Run& run) { return TextPicture(run).draw(); }

}  // namespace diagram
