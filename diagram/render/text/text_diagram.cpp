/*
 * Draws objects and memory blocks as ASCII boxes joined by arrows, with notes above and, for a
 * whole page, the list of steps below. The constructor first measures the labels and settles which
 * boxes stand side by side; the drawing methods only read those results. Pieces are drawn on
 * canvases of their own and pasted outwards: block into band, band into heap, heap into picture.
 * The page is cut to the width last, since some lines cannot wrap. For two parts side by side,
 * minimum heights are passed in so that matching pieces start on the same lines.
 */
#include "text_diagram.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "columns.h"
#include "text_canvas.h"

namespace diagram {

namespace {

// A part that a question under the legend asks about ends with its marker.
std::string with_ask(const std::string& text, const std::string& ask) {
  return ask.empty() ? text : text + " [" + ask + "]";
}

std::string row_array_heading(const Drawing& drawing) {
  return with_ask(drawing.row_array_marked_title + ": " + drawing.row_array_subtitle_and_life,
                  drawing.row_array_ask);
}

// Columns and lines of the picture. An object's box holds its title, its
// size and its three fields; a block's first line sits beside the box's title.
constexpr std::size_t kArrowColumns = 5;  // "---->" between two boxes, at least
constexpr std::size_t kObjectLines = 7;   // five lines and two borders
constexpr std::size_t kLandingLines = 3;  // at most, under a block, where its indices would land
constexpr std::size_t kPointerLine = 3;   // the pointer field's, the top border's being 0
constexpr std::size_t kBlockIndent = 4;   // a block drawn below its row
constexpr std::size_t kStoryIndent = 2;
constexpr std::size_t kFewestColumnsForWords = 20;  // narrower, notes are cut rather than wrapped
constexpr std::size_t kFirstNoteLine = 5;           // of a block: below its title, cells and tails

// Padding is counted in terminal columns, not bytes, so that wide characters line up. Text already
// wider than width comes back whole.
std::string right(const std::string& text, std::size_t width) {
  const std::size_t used = columns(text);
  return std::string(width > used ? width - used : 0, ' ') + text;
}

std::string left(const std::string& text, std::size_t width) {
  const std::size_t used = columns(text);
  return text + std::string(width > used ? width - used : 0, ' ');
}

// The words of text in lines of at most width columns, but never narrower
// than kFewestColumnsForWords: a narrower paragraph would be a word a line,
// and the cut that follows then says what did not fit.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
  return wrapped_to(text, std::max(width, kFewestColumnsForWords));
}

// The line of text cut to at most width columns.
std::string cut(const std::string& line, std::size_t width) {
  if (columns(line) <= width) {
    return line;
  }
  std::string kept;
  for (std::size_t i = 0; i < line.size();) {
    const std::string_view character = character_at(line, i);
    // A wide character is kept or dropped whole: at width 5, with four columns kept and a
    // two-column character next, the result is 4 columns wide.
    if (columns(kept) + columns(character) > width) {
      break;
    }
    kept += character;
    i += character.size();
  }
  return kept;
}

struct Piece {
  TextCanvas canvas;
  std::size_t pointer_end = 0;  // the column after the pointer's dot, on kPointerLine
};

// Lays the drawing out for one width and writes it. Refers to the drawing,
// which must outlive it; every width is measured from the drawing's own
// labels before anything is drawn.
class TextPicture {
 public:
  // Measuring here means that the const drawing methods find every width and both layout flags
  // settled. Captions are held by reference like the drawing, so they too must outlive the
  // picture.
  TextPicture(const Drawing& drawing, const Captions& captions, std::size_t width,
              TextFit at_least = {})
      : drawing_(drawing), captions_(captions), width_(width), at_least_(std::move(at_least)) {
    measure();
  }

  std::string draw();
  // For a document that holds two: the part's lines, and how tall it is of itself.
  [[nodiscard]] TextPart drawn_part(const std::string& heading, bool with_key) const;
  [[nodiscard]] TextFit fit(const std::string& heading, bool with_key) const;

 private:
  // The notes above the picture, but its title and key.
  [[nodiscard]] std::vector<std::string> top_notes() const;
  [[nodiscard]] std::vector<std::string> part_top(const std::string& heading, bool with_key) const;
  [[nodiscard]] std::size_t band_at_least(std::size_t i) const {
    return i < at_least_.bands.size() ? at_least_.bands[i] : 0;
  }
  void measure();
  void measure_objects();
  void measure_blocks();
  [[nodiscard]] Piece object(const ObjectBox& box) const;
  [[nodiscard]] TextCanvas block(const DrawnBlock& drawn, std::size_t room) const;
  [[nodiscard]] TextCanvas band(const Band& each) const;
  [[nodiscard]] std::vector<std::string> landing_lines(std::int64_t row, std::size_t room) const;
  [[nodiscard]] std::vector<std::string> heap_titles() const;
  [[nodiscard]] TextCanvas heap() const;
  [[nodiscard]] TextCanvas picture() const;
  [[nodiscard]] std::string story() const;

  const Drawing& drawing_;
  const Captions& captions_;
  std::size_t width_;
  // Minimum heights of the top, the heap's titles and each band. They only add blank lines, and
  // the default asks for none.
  TextFit at_least_;
  std::size_t object_inner_ = 0;  // of the grid and every row object alike
  std::size_t offset_width_ = 0;
  std::size_t value_width_ = 0;
  std::size_t blocks_width_ = 0;  // the widest block but its notes, which wrap
  // Whether the heap stands to the right of the grid's box, or below it; the next flag says the
  // same of a block and its row's box.
  bool side_by_side_ = true;
  bool blocks_beside_ = true;
};

// A cell's value as drawn: in brackets while it still holds the 0 Setlen put there.
std::string shown_value(const DrawnCell& cell) {
  return cell.written ? cell.value : "(" + cell.value + ")";
}

std::size_t widest_columns(const std::vector<std::string>& texts) {
  std::size_t widest = 0;
  for (const std::string& text : texts) {
    widest = std::max(widest, columns(text));
  }
  return widest;
}

void TextPicture::measure() {
  measure_objects();
  measure_blocks();
  const std::size_t object_width = object_inner_ + 2;
  const std::size_t bands_beside = object_width + kArrowColumns + blocks_width_;
  const std::size_t titles =
      std::max(columns(row_array_heading(drawing_)), columns(drawing_.heap_heading));
  // With boxes 22 columns wide, blocks 30 and titles no wider than 57, a row and its block take 22
  // + 5 + 30 = 57 columns and the whole picture 22 + 5 + 57 = 84. At a width of 80 the heap goes
  // below the grid while blocks stay beside their rows. The heap is never beside the grid with
  // blocks below their rows, as the first test is the stricter.
  side_by_side_ = object_width + kArrowColumns + std::max(bands_beside, titles) <= width_;
  blocks_beside_ = bands_beside <= width_;
}

// The grid's box and every row's alike, as wide as the widest of their lines.
void TextPicture::measure_objects() {
  std::vector<const ObjectBox*> boxes{&drawing_.grid_box};
  std::vector<std::string> labels;
  for (const Band& each : drawing_.bands) {
    if (const auto* row = std::get_if<RowBand>(&each)) {
      boxes.push_back(&row->box);
    } else {
      labels.push_back(" " + std::get<LeftOutBand>(each).rows + " ");
    }
  }
  labels.push_back(" " + drawing_.no_rows + " ");
  // The offset column is settled over all boxes before any label is measured, because the labels
  // below are padded to it. The 1 keeps a blank after the longest offset.
  for (const ObjectBox* box : boxes) {
    for (const Field& field : box->fields) {
      offset_width_ = std::max(offset_width_, field.offset.size() + 1);
    }
  }
  for (const ObjectBox* box : boxes) {
    labels.push_back(" " + box->marked_title + " ");
    labels.push_back(" " + box->size_and_life + " ");
    std::transform(box->fields.begin(), box->fields.end(), std::back_inserter(labels),
                   [this](const Field& field) {
                     // Each pointer field reserves room for its dot and one dash, whether or not
                     // it owns. That keeps the dot off the border: if this label sets an inner
                     // width of 20, the dot is at column 19, a dash at 20 and the border at 21.
                     return " " + left(field.offset, offset_width_) + field.label +
                            (field.kind == FieldKind::kPointer ? " o-" : " ");
                   });
  }
  object_inner_ = widest_columns(labels);
}

// Every element as wide as the widest value or address digits; every block's width.
void TextPicture::measure_blocks() {
  for (const Band& each : drawing_.bands) {
    if (const auto* row = std::get_if<RowBand>(&each)) {
      for (const DrawnCell& cell : row->block.cells) {
        // One width for the cells of all blocks, settled before the loop below, where block()
        // already reads it.
        value_width_ =
            std::max({value_width_, columns(shown_value(cell)), columns(cell.address_tail)});
      }
    }
  }
  for (const Band& each : drawing_.bands) {
    if (const auto* row = std::get_if<RowBand>(&each)) {
      // A room of 0 makes block() leave its notes out. They wrap to whatever room the layout
      // gives, so they must not help to decide that layout.
      blocks_width_ = std::max(blocks_width_, block(row->block, 0).width());
    } else {
      blocks_width_ = std::max(blocks_width_, columns(std::get<LeftOutBand>(each).blocks));
    }
  }
}

Piece TextPicture::object(const ObjectBox& box) const {
  Piece piece;
  TextCanvas& canvas = piece.canvas;
  canvas.box(0, 0, object_inner_, kObjectLines - 2);
  canvas.put(1, 1, " " + box.marked_title);
  canvas.put(2, 1, " " + box.size_and_life);
  for (std::size_t i = 0; i < box.fields.size(); ++i) {
    const Field& field = box.fields[i];
    std::string text = " " + left(field.offset, offset_width_) + field.label;
    if (field.kind == FieldKind::kPointer && field.owns) {
      text += " o";
      // The 1 is the left border, as text starts at column 1. Without an owning pointer
      // pointer_end stays 0.
      piece.pointer_end = 1 + columns(text);
    }
    canvas.put(3 + i, 1, text);
  }
  return piece;
}

TextCanvas TextPicture::block(const DrawnBlock& drawn, std::size_t room) const {
  TextCanvas canvas;
  if (!drawn.address) {
    std::size_t line = 2;
    for (const std::string& part : wrapped("(" + drawn.title_and_life + ")", room)) {
      canvas.put(line++, 0, part);
    }
    return canvas;
  }
  canvas.put(0, 0, drawn.mark.empty() ? drawn.title : drawn.title + " " + drawn.mark);
  std::string border;
  std::string values;
  std::string tails;
  for (const DrawnCell& cell : drawn.cells) {
    // Border, values and tails each grow by width + 3 columns per cell, so they stay aligned: at
    // width 4, "+------", "| " with four columns and a blank, and two blanks with four columns and
    // a blank are all 7 wide.
    const std::size_t width =
        std::max({value_width_, columns(shown_value(cell)), columns(cell.address_tail)});
    border += "+" + std::string(width + 2, '-');
    values += "| " + right(shown_value(cell), width) + " ";
    tails += "  " + right(cell.address_tail, width) + " ";
  }
  canvas.put(1, 0, border + "+");
  canvas.put(2, 0, values + "|");
  canvas.put(3, 0, border + "+");
  canvas.put(4, 0, tails);
  canvas.put(kFirstNoteLine, 0, "(" + drawn.life + ")");
  std::size_t line = kFirstNoteLine + 1;
  std::vector<std::string> notes;
  if (drawn.size_word) {
    notes.push_back(drawn.size_word->label);
  }
  if (drawn.next) {
    notes.push_back(with_ask(drawn.next->note, drawn.next->ask));
  }
  // Room 0 has to be tested here, since wrapped() would raise it to kFewestColumnsForWords and the
  // notes would be written all the same.
  for (const std::string& note : room > 0 ? notes : std::vector<std::string>{}) {
    for (const std::string& part : wrapped(note, room)) {
      canvas.put(line++, 0, part);
    }
  }
  return canvas;
}

TextCanvas TextPicture::band(const Band& each) const {
  const std::size_t object_width = object_inner_ + 2;
  const std::size_t block_column = blocks_beside_ ? object_width + kArrowColumns : kBlockIndent;
  const std::size_t heap_column = side_by_side_ ? object_width + kArrowColumns : 0;
  // What is left to the right of a block's first column, counted on the whole page. With boxes 22
  // wide and everything side by side, heap and block each start 27 columns in, so a width of 100
  // leaves 46. The test keeps the unsigned subtraction from wrapping round.
  const std::size_t room =
      width_ > heap_column + block_column ? width_ - heap_column - block_column : 0;
  TextCanvas canvas;
  if (const auto* left_out = std::get_if<LeftOutBand>(&each)) {
    canvas.box(0, 0, object_inner_, 1);
    canvas.put(1, 1, " " + left_out->rows);
    canvas.put(blocks_beside_ ? 1 : 3, block_column, left_out->blocks);
    return canvas;
  }
  const auto& row = std::get<RowBand>(each);
  const Piece box = object(row.box);
  canvas.paste(0, 0, box.canvas);
  const std::size_t arrow_line = kPointerLine;
  if (!row.block.now.drawn()) {
    // A row that never gets a block: why, where the block would be, with no arrow.
    std::size_t line = blocks_beside_ ? arrow_line : kObjectLines;
    if (!row.no_block.empty()) {
      for (const std::string& part : wrapped("(" + row.no_block + ")", room)) {
        canvas.put(line++, block_column, part);
      }
    }
    return canvas;
  }
  if (blocks_beside_) {
    // The dashes run from the dot to the column before the block. With the dot's end at 18 and the
    // block at column 27, 8 dashes fill columns 18 to 25 and ">" takes 26.
    canvas.put(arrow_line, box.pointer_end,
               std::string(block_column - box.pointer_end - 1, '-') + ">");
    // Put after the arrow, whose dashes have just overwritten the box's border here.
    canvas.put(arrow_line, object_width - 1, "+");
    canvas.paste(1, block_column, block(row.block, room));
  } else {
    // These dashes reach through the border, so that "-->" and the words start just outside the
    // box, pointing to a block drawn below.
    canvas.put(arrow_line, box.pointer_end,
               std::string(object_width - box.pointer_end, '-') + "--> " +
                   captions_.block_below(row.index));
    canvas.put(arrow_line, object_width - 1, "+");
    // A zero-length block is one line, written where its values would be.
    const std::size_t below = row.block.address ? kObjectLines : kObjectLines - 2;
    canvas.paste(below, block_column, block(row.block, room));
  }
  const std::size_t block_top = blocks_beside_ ? 1 : kObjectLines;
  // The block is laid out again just for its height, which depends on how its notes wrap, so the
  // room must be the same as above.
  std::size_t line = block_top + block(row.block, room).height();
  for (const std::string& landing : landing_lines(row.index, room)) {
    canvas.put(line++, block_column, landing);
  }
  return canvas;
}

// Under a row's block, where the indices just outside it would land: the
// longest wording that fits in kLandingLines lines, wrapped; or the shortest.
std::vector<std::string> TextPicture::landing_lines(std::int64_t row, std::size_t room) const {
  const std::vector<RowLandingNotes>& rows = drawing_.landings.rows;
  const auto notes = std::find_if(rows.begin(), rows.end(),
                                  [row](const RowLandingNotes& each) { return each.row == row; });
  if (notes == rows.end() || room == 0) {
    return {};
  }
  for (const std::string& wording : notes->one_line) {
    std::vector<std::string> lines = wrapped(with_ask(wording, notes->ask), room);
    if (lines.size() <= kLandingLines) {
      return lines;
    }
  }
  // None was short enough, so the last wording is used however many lines it takes. one_line must
  // not be empty, as back() needs an element.
  return wrapped(with_ask(notes->one_line.back(), notes->ask), room);
}

std::vector<std::string> TextPicture::heap_titles() const {
  const std::size_t column = side_by_side_ ? object_inner_ + 2 + kArrowColumns : 0;
  const std::size_t room = width_ > column ? width_ - column : 0;
  std::vector<std::string> lines{drawing_.heap_heading};
  const std::vector<std::string> title = wrapped(row_array_heading(drawing_), room);
  lines.insert(lines.end(), title.begin(), title.end());
  if (!drawing_.header_note.empty()) {
    const std::vector<std::string> note = wrapped(drawing_.header_note, room);
    lines.insert(lines.end(), note.begin(), note.end());
  }
  // What C++ and the allocator keep before row 0, at their offsets from it.
  for (const Field& field : drawing_.row_array_words) {
    const std::string ask = field.name == "array-count" ? drawing_.count_ask : std::string();
    lines.push_back("  " + left(field.offset, offset_width_) + with_ask(field.label, ask));
  }
  // Blank lines at the end bring the titles to the height asked for: 3 lines with a minimum of 5
  // gain two. The larger of the two is taken, so titles are never cut off. picture() places the
  // grid by this count.
  lines.resize(std::max(lines.size(), at_least_.titles));
  return lines;
}

TextCanvas TextPicture::heap() const {
  TextCanvas canvas;
  if (!drawing_.row_array_now.drawn()) {
    canvas.put(0, 0, drawing_.heap_heading);
    return canvas;
  }
  const std::vector<std::string> titles = heap_titles();
  std::size_t line = 0;
  for (const std::string& title : titles) {
    canvas.put(line++, 0, title);
  }
  if (!drawing_.no_rows.empty()) {
    canvas.box(line, 0, object_inner_, 1);
    canvas.put(line + 1, 1, " " + drawing_.no_rows);
  }
  for (std::size_t i = 0; i < drawing_.bands.size(); ++i) {
    const TextCanvas drawn = band(drawing_.bands[i]);
    canvas.paste(line, 0, drawn);
    // The next band starts below the taller of this band and the height asked for it, which keeps
    // band i of two parts on the same line.
    line += std::max(drawn.height(), band_at_least(i));
  }
  return canvas;
}

TextCanvas TextPicture::picture() const {
  TextCanvas canvas;
  const Piece grid = object(drawing_.grid_box);
  const std::size_t object_width = object_inner_ + 2;
  canvas.put(0, 0, drawing_.stack_heading);
  if (side_by_side_) {
    // The grid level with the first row, its pointer at the row's arr1, or
    // at the line that says there are no rows.
    const std::size_t rows_top = heap_titles().size();
    const std::size_t grid_top = drawing_.no_rows.empty() ? rows_top : rows_top - 2;
    const std::size_t heap_column = object_width + kArrowColumns;
    const std::size_t arrow_line = grid_top + kPointerLine;
    canvas.paste(0, heap_column, heap());
    canvas.paste(grid_top, 0, grid.canvas);
    if (drawing_.row_array_now.drawn()) {
      canvas.put(arrow_line, grid.pointer_end,
                 std::string(heap_column - grid.pointer_end - 1, '-') + ">");
      canvas.put(arrow_line, object_width - 1, "+");
    }
    return canvas;
  }
  const std::size_t arrow_line = 1 + kPointerLine;
  canvas.paste(1, 0, grid.canvas);
  if (drawing_.row_array_now.drawn()) {
    canvas.put(
        arrow_line, grid.pointer_end,
        std::string(object_width - grid.pointer_end, '-') + "--> " + captions_.row_array_below());
    canvas.put(arrow_line, object_width - 1, "+");
  }
  canvas.paste(1 + kObjectLines + 1, 0, heap());
  return canvas;
}

std::string TextPicture::story() const {
  const Story& story = drawing_.story;
  std::size_t number_width = 0;
  std::size_t lines_width = 0;
  // Both widths are taken over all three lists, so that the steps line up from one list to the
  // next.
  for (const StepList* list : {&story.made, &story.used, &story.destroyed}) {
    for (const Step& step : list->steps) {
      number_width = std::max(number_width, columns(step.number));
      lines_width = std::max(lines_width, columns(step.lines));
    }
  }
  // With numbers 2 columns wide and line references 5, the words start at 2 + 2 + 2 + 5 + 2 = 13,
  // leaving 67 of 80 columns.
  const std::size_t indent = kStoryIndent + number_width + 2 + lines_width + 2;
  const std::size_t room = width_ > indent ? width_ - indent : 0;
  std::string text;
  // first must be exactly indent columns wide, or the first line's words would not stand above
  // those of the lines after it.
  const auto indented = [&](const std::string& first, const std::string& what) {
    const std::vector<std::string> lines = wrapped(what, room);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      text += (i == 0 ? first : std::string(indent, ' ')) + lines[i] + "\n";
    }
  };
  for (const StepList* list : {&story.made, &story.used, &story.destroyed}) {
    for (const std::string& heading : wrapped(list->heading, width_)) {
      text += heading + "\n";
    }
    for (const Step& step : list->steps) {
      indented(std::string(kStoryIndent, ' ') + right(step.number, number_width) + "  " +
                   left(step.lines, lines_width) + "  ",
               step.what);
    }
  }
  for (const std::string& note : story.after_destruction) {
    indented(std::string(indent, ' '), note);
  }
  for (const Question& question : drawing_.questions) {
    text += "\n";
    for (const std::string& line :
         wrapped(question.marker + " " + question.asked + " " + question.answer, width_)) {
      text += line + "\n";
    }
  }
  return text;
}

std::vector<std::string> TextPicture::top_notes() const {
  std::vector<std::string> paragraphs;
  if (drawing_.at) {
    paragraphs.push_back(drawing_.at_title + ". " + drawing_.at_step);
  }
  if (drawing_.unwritten) {
    paragraphs.push_back(drawing_.never_written ? captions_.never_written_text()
                                                : captions_.not_yet_written_text());
  }
  if (!drawing_.marks_note.empty()) {
    paragraphs.push_back(drawing_.marks_note);
  }
  if (!drawing_.stop_note.empty()) {
    // A stop note that is not empty is read as two pieces, so it must hold at least two.
    paragraphs.push_back(drawing_.stop_note[0] + " " + drawing_.stop_note[1]);
  }
  if (!drawing_.landings.text_key.empty()) {
    paragraphs.push_back(drawing_.landings.text_key);
  }
  if (!side_by_side_) {
    paragraphs.push_back(captions_.stacked(width_));
  }
  return paragraphs;
}

std::string TextPicture::draw() {
  std::vector<std::string> paragraphs{captions_.text_title(drawing_.grid_name),
                                      captions_.text_key(drawing_.address_digits)};
  const std::vector<std::string> more = top_notes();
  paragraphs.insert(paragraphs.end(), more.begin(), more.end());
  std::string top;
  for (const std::string& paragraph : paragraphs) {
    for (const std::string& line : wrapped(paragraph, width_)) {
      top += line + "\n";
    }
  }
  // Cut only after everything is joined, so that one notice covers the page and gives the widest
  // line found anywhere in it.
  return cut_page(top + "\n" + picture().text() + "\n" + story(), captions_, width_).text;
}

std::vector<std::string> TextPicture::part_top(const std::string& heading, bool with_key) const {
  std::vector<std::string> paragraphs{heading};
  if (with_key) {
    paragraphs.push_back(captions_.text_key(drawing_.address_digits));
  }
  const std::vector<std::string> more = top_notes();
  paragraphs.insert(paragraphs.end(), more.begin(), more.end());
  std::vector<std::string> top;
  for (const std::string& paragraph : paragraphs) {
    const std::vector<std::string> lines = wrapped(paragraph, width_);
    top.insert(top.end(), lines.begin(), lines.end());
  }
  top.resize(std::max(top.size(), at_least_.top));
  return top;
}

TextPart TextPicture::drawn_part(const std::string& heading, bool with_key) const {
  std::string whole;
  for (const std::string& line : part_top(heading, with_key)) {
    whole += line + "\n";
  }
  TextPart part;
  const CutPage drawn = cut_page(whole + "\n" + picture().text(), captions_, width_);
  const std::string& page = drawn.text;
  // The width before cutting, from which a caller can tell whether the part fitted uncut.
  part.widest = drawn.widest;
  // cut_page() ends each line with a line feed, and the loop relies on it: without one, find()
  // would give npos, and npos + 1 is 0, which starts over.
  for (std::size_t from = 0; from < page.size();) {
    const std::size_t end = page.find('\n', from);
    part.lines.push_back(page.substr(from, end - from));
    from = end + 1;
  }
  return part;
}

TextFit TextPicture::fit(const std::string& heading, bool with_key) const {
  TextFit fit{part_top(heading, with_key).size(), heap_titles().size(), {}};
  for (const Band& each : drawing_.bands) {
    fit.bands.push_back(band(each).height());
  }
  return fit;
}

}  // namespace

// whole must end with a line feed, for the same reason as in drawn_part(). Widths are measured
// before the cut, so widest can exceed width.
CutPage cut_page(const std::string& whole, const Captions& captions, std::size_t width) {
  CutPage page;
  for (std::size_t from = 0; from < whole.size();) {
    const std::size_t end = whole.find('\n', from);
    const std::string line = whole.substr(from, end - from);
    page.widest = std::max(page.widest, columns(line));
    page.text += cut(line, width) + "\n";
    from = end + 1;
  }
  if (page.widest <= width) {
    return page;
  }
  // The notice is cut as well, since wrapped() does not go below 20 columns and a narrower page
  // would get notice lines that are too wide.
  for (const std::string& line : wrapped(captions.lines_cut(width, page.widest), width)) {
    page.text += cut(line, width) + "\n";
  }
  return page;
}

std::string render_text(const Drawing& drawing, const Captions& captions, std::size_t width) {
  return TextPicture(drawing, captions, width).draw();
}

TextPart render_text_part(const Drawing& drawing, const Captions& captions, std::size_t width,
                          const std::string& heading, bool with_key, const TextFit& at_least) {
  TextPart part = TextPicture(drawing, captions, width, at_least).drawn_part(heading, with_key);
  // Measured on a second picture made without at_least, because part_top() and heap_titles()
  // include the blank lines a minimum adds. The fit is therefore the part's own heights, which a
  // caller can compare with another part's and pass back in.
  part.fit = TextPicture(drawing, captions, width).fit(heading, with_key);
  return part;
}

}  // namespace diagram
