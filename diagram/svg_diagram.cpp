/*
 * Draws one run as an SVG document: the grid object at the left, the row array in the middle, the
 * blocks at the right, and a legend of the steps below. The constructor of SvgPicture fixes the
 * columns' positions and widths from the text they will hold; draw() then works down the page,
 * most parts taking the height where they start and returning the one where they end. Parts that
 * may reach furthest right report it through widen, so the document's width is known once
 * everything is drawn, and the document call comes last.
 */
#include "svg_diagram.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "format.h"
#include "story.h"
#include "svg_writer.h"
#include "words.h"

namespace diagram {

namespace {

// The grid of the picture, in pixels. Three columns (the stack, the row
// array, the blocks) side by side; each drawn row takes a band across the
// last two, its block at the height of its arr1 so that the arrow is straight.
constexpr int kMargin = 24;
constexpr int kPad = 8;  // across: from a box's border to what it holds
constexpr int kGap = 6;  // down: from a box's border to what it holds, and between parts
constexpr int kColumnGap = 64;
// Text is written 2 pixels below a field's top, so the 4 extra pixels split evenly above and below
// it.
constexpr int kFieldHeight = kBody.line + 4;
// From one field's top to the next, with 4 pixels between. Heights that stack fields subtract 4
// once, as nothing follows the last one.
constexpr int kFieldStep = kFieldHeight + 4;
constexpr int kBadgeHeight = 18;
constexpr int kBadgeGap = 4;
constexpr int kDotRoom = 16;  // at the right of a pointer field
// An element holds two lines, the value over the smaller address.
constexpr int kElementHeight = kGap + kBody.line + kSmall.line + kGap;
// A legend line must hold a badge: drawn 2 pixels down and 18 high, it ends at 20 of these 22.
constexpr int kStepLine = 22;
// Quotation marks in UTF-8, spelled as bytes like the Korean words.
constexpr const char* kOpeningQuote = "\xE2\x80\x9C";
constexpr const char* kClosingQuote = "\xE2\x80\x9D";

// A box with two title lines, then its parts: where the parts start.
constexpr int kPartsTop = kGap + 2 * kBody.line + kGap;
// A row object: two title lines and three fields.
constexpr int kRowHeight = kPartsTop + 3 * kFieldStep - 4 + kGap;
// Measured down from a row object's top to the middle of its first field. The dot, the arrow and
// the block all take their height from it.
constexpr int kArr1Middle = kPartsTop + kFieldHeight / 2;
// A block: one title line and its elements.
constexpr int kElementsTop = kGap + kBody.line + kGap;
constexpr int kBlockHeight = kElementsTop + kElementHeight + kGap;
// Chosen so that the middle of the elements, not of the whole block, lies level with the arrow.
constexpr int kBlockTop = kArr1Middle - (kElementsTop + kElementHeight / 2);  // in its band
constexpr int kGapNoteHeight = kSmall.line + 4;
constexpr int kLeftOutHeight = kGap + kBody.line + kGap;
// Rows are stacked kRowHeight apart and nothing moves a block at run time, so this is what keeps a
// block from reaching into the band above, or its note into the band below, when a font or gap
// constant changes.
static_assert(kBlockTop >= 0 && kBlockTop + kBlockHeight + kGap + kGapNoteHeight <= kRowHeight,
              "a block and the note under it fit in their row's band");

std::string str(std::int64_t n) { return std::to_string(n); }
std::string str(std::uint64_t n) { return std::to_string(n); }

constexpr int kBadgePad = 5;  // across, inside a badge

// A number 10 pixels wide gives a badge of 20.
int badge_width(const std::string& number) { return width_of(number, kSmall) + 2 * kBadgePad; }

// The numbered marks of one box: made (green) and destroyed (red), by step number.
struct Badges {
  // An empty string means no badge: it takes no room and draw_title_line skips it.
  std::string made;
  std::string destroyed;

  [[nodiscard]] int width() const { return room_for(made) + room_for(destroyed); }

  // Counts the gap along with the badge, matching the steps by which draw_title_line moves left.
  static int room_for(const std::string& number) {
    return number.empty() ? 0 : badge_width(number) + kBadgeGap;
  }
};

// Needs a row whose block has an address; both callers check that first. measure() and draw_block
// share this text, so the box is as wide as the title it gets.
std::string block_title(const Run& run, const Row& row) {
  return "row " + str(row.index) + "'s block @" + hex(*row.block) + ": " +
         count_of(run.cols, "int", "ints") + ", " + str(run.block_size()) + " bytes";
}

// The list must keep three entries even without padding, because draw_row pairs them by index with
// three names and kRowHeight has room for three fields. With 8-byte pointers, 4-byte ints and 4
// bytes of padding, a row of 3 reads "+0 arr1", "+8 len = 3" and "+12 padding, 4 bytes".
std::vector<std::string> row_field_labels(const Run& run) {
  return {"+0 arr1", "+" + str(run.pointer_size()) + " len = " + str(run.cols),
          run.padding() == 0
              ? "no padding"
              : "+" + str(run.pointer_size() + kIntSize) + " padding, " +
                    count_of(static_cast<std::int64_t>(run.padding()), "byte", "bytes")};
}

std::string row_subtitle(const Run& run) {
  return str(run.row_size) + " bytes: a pointer, an int" + (run.padding() == 0 ? "" : ", padding");
}

std::string gap_note(const Run& run, Address here, Address there) {
  // Blocks need not lie in rising order. Taking the smaller address from the larger one keeps the
  // distance from wrapping round in unsigned arithmetic.
  if (there < here) {
    return "the next block starts " + str(here - there) + " bytes before this one";
  }
  // Measured from start to start, so it includes this block's own ints. From 0x1000 to 0x1020 with
  // 12 bytes of ints, the note says 32 bytes, 12 of ints and 20 of the allocator's.
  const std::uint64_t distance = there - here;
  return str(distance) + " bytes to the next block: " + str(run.block_size()) + " of ints, " +
         str(distance - run.block_size()) + " of the allocator's";
}

// Both ends are inclusive: the first row after the head and the last before the tail. Makes sense
// for an elided grid, the one case in which it is called.
std::string left_out_rows(const Run& run) {
  return "... rows " + str(Shown::kHead) + " to " + str(run.rows - Shown::kTail - 1) + ": " +
         str(Shown(run.rows).left_out()) + " left out";
}

// One line of the legend: a heading, or a step marked with a badge of its kind
// (none for the steps of use, which are not counted).
struct LegendLine {
  // Either this is set and the step is empty, or the other way round; draw_story picks the width
  // formula by it.
  std::string heading;
  Step step;
  std::string badge;
};

// Flattens the story into the lines of the legend, in the order they are drawn. The headings for
// making and use appear even when a section has no steps.
std::vector<LegendLine> legend_lines(const Run& run, const Story& story) {
  const auto word = [](const KoreanWord& korean) {
    return std::string(korean.utf8) + " (" + kOpeningQuote + std::string(korean.meaning) +
           kClosingQuote + ")";
  };
  std::vector<LegendLine> lines;
  const auto add = [&lines](const std::vector<Step>& steps, const std::string& badge) {
    std::transform(steps.begin(), steps.end(), std::back_inserter(lines),
                   [&badge](const Step& step) {
                     return LegendLine{"", step, badge};
                   });
  };
  lines.push_back({"made: " + word(kConstructor) + ", in the order of the lines", {}, ""});
  add(story.made, "made");
  lines.push_back({"used", {}, ""});
  add(story.used, "");
  // A stopped run has no destroying steps, so the reason goes into the heading itself and the list
  // ends there.
  if (run.stopped()) {
    lines.push_back({"destroyed: " + word(kDestructor) + ": " + story.after_destruction, {}, ""});
    return lines;
  }
  lines.push_back({"destroyed: " + word(kDestructor) + ", in the order of the lines", {}, ""});
  add(story.destroyed, "destroyed");
  // The closing sentence is a step without number, lines or badge, which lines it up with the
  // other descriptions.
  lines.push_back({"", {"", "", story.after_destruction}, ""});
  return lines;
}

// Lays the run out and writes it, top to bottom, into a document of its
// own. Refers to the run it draws, which must outlive it; every box is sized
// from the character count of its labels before anything is written.
class SvgPicture {
 public:
  // measure() runs in the body, after the members have their initial zeros, so the widths it
  // stores are not overwritten. Drawing relies on them being ready.
  explicit SvgPicture(const Run& run) : run_(run), story_(story_of(run)) { measure(); }

  std::string draw();

 private:
  void measure();
  int draw_top(int top);
  int draw_stack(int top);
  int draw_row_array(int top);
  int draw_row(const Row& row, int x, int top);
  int draw_left_out_rows(int x, int top);
  void draw_left_out_blocks(int top);
  void draw_block(const Row& row, int band_top);
  void draw_elements(const Row& row, int x, int top);
  void draw_gap(const Row& row, int top);
  int draw_story(int top);
  void draw_title_line(int x, int top, int width, const std::string& title, const Badges& badges);
  void draw_badge(const std::string& kind, int x, int top, const std::string& number);
  // The width only grows, so parts may report in any order. The margin is included here, so
  // callers pass the bare right edge.
  void widen(int right) { width_ = std::max(width_, right + kMargin); }

  const Run& run_;
  const Story story_;
  SvgWriter svg_;
  int grid_width_ = 0;
  int row_array_x_ = 0;
  int row_array_width_ = 0;
  int block_x_ = 0;
  int block_width_ = 0;
  int element_width_ = 0;
  int left_out_element_width_ = 0;
  int width_ = 0;
};

// Works from left to right, because each column's position needs the width of the one before it.
// Labels are built here as in the drawing methods; a label changed in one place has to change in
// the other, or its text may outgrow its box.
void SvgPicture::measure() {
  const int field_text = std::max(width_of("arr2 = " + hex(run_.row_array), kBody),
                                  width_of("len = " + str(run_.rows), kBody));
  // The widest of three candidates decides: the title with room for two one-digit badges, the
  // address, and a field with its own padding and room for the dot.
  grid_width_ = 2 * kPad +
                std::max({width_of("arr: Array2D", kStrong) + Badges{"1", "1"}.width() + kPad,
                          width_of("@" + hex(run_.grid), kBody), field_text + 2 * kPad + kDotRoom});
  int row_inner = width_of("no row objects", kBody);
  for (const Row& row : run_.drawn_rows) {
    // Room for the destroyed number is kept even when the run stopped and draw_row shows no badge,
    // so the box does not depend on how the run ended.
    const Badges badges{"", str(row_destroyed(run_, row.index))};
    row_inner =
        std::max(row_inner, width_of("[" + str(row.index) + "] @" + hex(row.object), kStrong) +
                                badges.width() + kPad);
  }
  row_inner = std::max(row_inner, width_of(row_subtitle(run_), kBody));
  // Each label is given room for the dot, though only arr1 has one, since the fields share one
  // width.
  for (const std::string& label : row_field_labels(run_)) {
    row_inner = std::max(row_inner, width_of(label, kBody) + 2 * kPad + kDotRoom);
  }
  if (Shown(run_.rows).elided()) {
    row_inner = std::max(row_inner, width_of(left_out_rows(run_), kBody) + 2 * kPad);
  }
  // Padding is added twice on the way out: here for the row's own box, and below for the row array
  // around it.
  const int row_width = row_inner + 2 * kPad;
  row_array_width_ =
      2 * kPad +
      std::max(
          {row_width,
           width_of("row array @" + hex(run_.row_array), kStrong) + Badges{"2", ""}.width() + kPad,
           width_of(str(run_.rows) + " x Array1D, " + str(run_.row_size) + " bytes each", kBody)});
  row_array_x_ = kMargin + grid_width_ + kColumnGap;
  block_x_ = row_array_x_ + row_array_width_ + kColumnGap;
  // One width serves the cells of all drawn rows, so equal indexes line up from block to block.
  element_width_ = 0;
  for (const Row& row : run_.drawn_rows) {
    for (const Cell& cell : row.cells) {
      element_width_ = std::max({element_width_, width_of(str(cell.value), kStrong),
                                 width_of(hex(cell.address), kSmall)});
    }
  }
  element_width_ += 2 * kPad;
  const Shown elements(run_.cols);
  left_out_element_width_ = width_of(str(elements.left_out()) + " more", kSmall) + 2 * kPad;
  // The elements touch each other, so their widths simply add up. Three elements of 100 pixels,
  // none left out, need 16 + 300 = 316. The loop below widens this if a title with its badge needs
  // more.
  const std::int64_t drawn = elements.elided() ? Shown::kHead + Shown::kTail : run_.cols;
  block_width_ = 2 * kPad + element_width_ * static_cast<int>(drawn) +
                 (elements.elided() ? left_out_element_width_ : 0);
  for (const Row& row : run_.drawn_rows) {
    // A block without an address has no title of this kind; draw_block sizes its box by itself.
    if (row.block) {
      const Badges badges{str(block_made(row.index)), ""};
      block_width_ = std::max(block_width_, 2 * kPad + width_of(block_title(run_, row), kStrong) +
                                                badges.width() + kPad);
    }
  }
}

std::string SvgPicture::draw() {
  int bottom = draw_top(kMargin);
  const int columns_top = bottom;
  // Both columns start level, which the straight arrow between them needs. C++ leaves open which
  // call runs first; each closes the boxes it opens and uses only measured positions, so the
  // layout is the same either way. The blocks need no say in the height, as they stay inside their
  // rows' bands.
  bottom = std::max(draw_stack(columns_top), draw_row_array(columns_top));
  bottom = draw_story(bottom + 2 * kMargin);
  const std::string title = "array2d_demo: " + grid_named(run_) + ", drawn from its transcript";
  // Must come after all the drawing, when width_ has reached its final value.
  return svg_.document(width_, bottom + kMargin, title);
}

// Writes the title, the key and, for a stopped run, a note, then the column headings. Returns
// where the columns start, which the note pushes down.
int SvgPicture::draw_top(int top) {
  const std::string title =
      "A heap-stack diagram of " + grid_named(run_) + ", drawn from the addresses its run printed";
  svg_.text(kMargin, top, title, kHeading);
  widen(kMargin + width_of(title, kHeading));
  top += kHeading.line + 4;
  const std::string key =
      "Every address, size and value is the run's own. A dot and its arrow: an owning pointer. "
      "Green numbers: the order of making; red: the order of destroying.";
  svg_.text(kMargin, top, key, kSmall);
  widen(kMargin + width_of(key, kSmall));
  top += kSmall.line + 2 * kGap;
  if (run_.stop_line) {
    const std::string first = "The run stopped at line " + str(*run_.stop_line) +
                              " with Out of index range: " + grid_named(run_) +
                              " has no cell (1, 1) to read back.";
    const std::string second =
        "The process ended before anything was destroyed: everything here is drawn still alive.";
    const int width = 2 * kPad + std::max(width_of(first, kStrong), width_of(second, kBody));
    const int height = 2 * kGap + 2 * kBody.line;
    svg_.open_box("note", kMargin, top, width, height, {{"line", str(*run_.stop_line)}});
    svg_.text(kMargin + kPad, top + kGap, first, kStrong);
    svg_.text(kMargin + kPad, top + kGap + kBody.line, second, kBody);
    svg_.close_box();
    widen(kMargin + width);
    top += height + 2 * kGap;
  }
  // The headings stand over the measured columns: the stack's at the margin, the heap's at the row
  // array.
  svg_.text(kMargin, top, "stack", kHeading);
  svg_.text(row_array_x_, top, "heap", kHeading);
  return top + kHeading.line + kGap;
}

void SvgPicture::draw_badge(const std::string& kind, int x, int top, const std::string& number) {
  svg_.open_box(kind, x, top, badge_width(number), kBadgeHeight, {{"step", number}});
  // Half of the height left over by the text goes above it, which centres the number. The kind
  // names the box, and with "-text" added, the style of its number.
  svg_.text(x + kBadgePad, top + (kBadgeHeight - kSmall.line) / 2, number, kSmall, kind + "-text");
  svg_.close_box();
}

// A title at the left of a line of a box `width` wide, its badges at the right.
void SvgPicture::draw_title_line(int x, int top, int width, const std::string& title,
                                 const Badges& badges) {
  svg_.text(x + kPad, top, title, kStrong);
  int right = x + width - kPad;
  // Badges are placed from the right edge inwards, destroyed first, so made ends up to its left.
  // In a box at 24 that is 200 wide, the right edge is 216; a 20-pixel badge starts at 196 and the
  // next one ends at 192.
  for (const auto& [kind, number] : {std::pair{std::string("destroyed"), badges.destroyed},
                                     std::pair{std::string("made"), badges.made}}) {
    if (!number.empty()) {
      right -= badge_width(number);
      draw_badge(kind, right, top + 1, number);
      right -= kBadgeGap;
    }
  }
}

int SvgPicture::draw_stack(int top) {
  const int x = kMargin;
  const int height = kPartsTop + 2 * kFieldStep - 4 + kGap;
  svg_.open_box("grid", x, top, grid_width_, height,
                {{"address", hex(run_.grid)}, {"rows", str(run_.rows)}});
  // An empty number leaves out the destroyed badge when the run ended before the grid was
  // destroyed.
  draw_title_line(x, top + kGap, grid_width_, "arr: Array2D",
                  {str(kGridMade), run_.stopped() ? "" : str(kGridDestroyed)});
  svg_.text(x + kPad, top + kGap + kBody.line, "@" + hex(run_.grid), kBody);
  const int field_x = x + kPad;
  const int field_width = grid_width_ - 2 * kPad;
  const int pointer_top = top + kPartsTop;
  svg_.open_box("field", field_x, pointer_top, field_width, kFieldHeight, {{"name", "arr2"}});
  svg_.text(field_x + kPad, pointer_top + 2, "arr2 = " + hex(run_.row_array), kBody);
  const int dot_x = field_x + field_width - kPad;
  svg_.dot(dot_x, pointer_top + kFieldHeight / 2);
  svg_.close_box();
  svg_.open_box("field", field_x, pointer_top + kFieldStep, field_width, kFieldHeight,
                {{"name", "len"}});
  svg_.text(field_x + kPad, pointer_top + kFieldStep + 2, "len = " + str(run_.rows), kBody);
  svg_.close_box();
  svg_.close_box();
  // arr2 points to the row array's start: row 0, or the empty array itself.
  const int target = run_.rows > 0 ? row_array_x_ + kPad : row_array_x_;
  // Level at both ends: the row array starts at the same top and also puts its first part
  // kPartsTop down, so the arrow meets row 0 half a field below its upper edge.
  svg_.arrow(dot_x, pointer_top + kFieldHeight / 2, target, pointer_top + kFieldHeight / 2);
  return top + height;
}

int SvgPicture::draw_row_array(int top) {
  // Has to equal what the bands below add up to, because the box is opened with its height before
  // its rows are drawn.
  const int height = kPartsTop + kGap + (run_.rows == 0 ? kBody.line : 0) +
                     kRowHeight * static_cast<int>(run_.drawn_rows.size()) +
                     (Shown(run_.rows).elided() ? kLeftOutHeight : 0);
  const int x = row_array_x_;
  svg_.open_box("row-array", x, top, row_array_width_, height,
                {{"address", hex(run_.row_array)},
                 {"rows", str(run_.rows)},
                 {"row-size", str(run_.row_size)}});
  draw_title_line(x, top + kGap, row_array_width_, "row array @" + hex(run_.row_array),
                  {str(kRowArrayMade), ""});
  svg_.text(x + kPad, top + kGap + kBody.line,
            str(run_.rows) + " x Array1D, " + str(run_.row_size) + " bytes each", kBody);
  int band = top + kPartsTop;
  if (run_.rows == 0) {
    svg_.text(x + kPad, band, "no row objects", kBody);
  }
  const Shown rows(run_.rows);
  // Remembers where each drawn row starts, so that the blocks can be drawn level with them after
  // the row array's box is closed.
  std::vector<int> bands;
  for (const Row& row : run_.drawn_rows) {
    if (rows.elided() && row.index == run_.rows - Shown::kTail) {
      band = draw_left_out_rows(x + kPad, band);
    }
    bands.push_back(band);
    band = draw_row(row, x + kPad, band);
  }
  svg_.close_box();
  widen(x + row_array_width_);
  // The blocks, beside the row array rather than in it, each in its row's band.
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const Row& row = run_.drawn_rows[i];
    if (rows.elided() && row.index == run_.rows - Shown::kTail) {
      // The strip for left-out rows ended where this band starts, so going back by its height puts
      // the blocks' strip beside it.
      draw_left_out_blocks(bands[i] - kLeftOutHeight);
    }
    draw_block(row, bands[i]);
  }
  return top + height;
}

int SvgPicture::draw_row(const Row& row, int x, int top) {
  const int width = row_array_width_ - 2 * kPad;
  svg_.open_box(
      "row", x, top, width, kRowHeight,
      {{"index", str(row.index)}, {"address", hex(row.object)}, {"size", str(run_.row_size)}});
  // The badge depends on this row having a destruction line; without one the number stays empty.
  draw_title_line(x, top + kGap, width, "[" + str(row.index) + "] @" + hex(row.object),
                  {"", row.destroyed_line ? str(row_destroyed(run_, row.index)) : ""});
  svg_.text(x + kPad, top + kGap + kBody.line, row_subtitle(run_), kBody);
  const std::vector<std::string> labels = row_field_labels(run_);
  const std::vector<std::string> names{"arr1", "len", run_.padding() == 0 ? "none" : "padding"};
  const int field_x = x + kPad;
  const int field_width = width - 2 * kPad;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int field_top = top + kPartsTop + static_cast<int>(i) * kFieldStep;
    // The third field counts as padding only when there is some; "no padding" is drawn as a plain
    // field.
    const std::string kind = i == 2 && run_.padding() > 0 ? "padding" : "field";
    svg_.open_box(kind, field_x, field_top, field_width, kFieldHeight, {{"name", names[i]}});
    svg_.text(field_x + kPad, field_top + 2, labels[i], kBody);
    if (i == 0) {
      svg_.dot(field_x + field_width - kPad, field_top + kFieldHeight / 2);
    }
    svg_.close_box();
  }
  svg_.close_box();
  // Starts at the dot, whose height is also top + kArr1Middle, and runs level to the block column.
  // It is drawn for an empty block too, which is why draw_block centres that box on the same
  // height.
  svg_.arrow(field_x + field_width - kPad, top + kArr1Middle, block_x_, top + kArr1Middle);
  return top + kRowHeight;
}

int SvgPicture::draw_left_out_rows(int x, int top) {
  svg_.open_box("elided", x, top, row_array_width_ - 2 * kPad, kLeftOutHeight,
                {{"left-out", str(Shown(run_.rows).left_out())}, {"of", "rows"}});
  svg_.text(x + kPad, top + kGap, left_out_rows(run_), kBody);
  svg_.close_box();
  return top + kLeftOutHeight;
}

void SvgPicture::draw_left_out_blocks(int top) {
  const std::int64_t left_out = Shown(run_.rows).left_out();
  const std::string blocks = "... the blocks of rows " + str(Shown::kHead) + " to " +
                             str(run_.rows - Shown::kTail - 1) + ": " + str(left_out) + " left out";
  // The sentence can be wider than the blocks, so the strip takes the larger width and reports its
  // own right edge.
  const int width = std::max(block_width_, width_of(blocks, kBody) + 2 * kPad);
  svg_.open_box("elided", block_x_, top, width, kLeftOutHeight,
                {{"left-out", str(left_out)}, {"of", "blocks"}});
  svg_.text(block_x_ + kPad, top + kGap, blocks, kBody);
  svg_.close_box();
  widen(block_x_ + width);
}

void SvgPicture::draw_block(const Row& row, int band_top) {
  const int top = band_top + kBlockTop;
  // Without an address there is nothing to title or measure from, so the box shrinks to one line,
  // centred on the arrow. The early return also keeps draw_gap from dereferencing the missing
  // address.
  if (!row.block) {
    const std::string empty = "a block of no ints: the line shows no address";
    const Badges badges{str(block_made(row.index)), ""};
    const int width = width_of(empty, kStrong) + kPad + badges.width() + 2 * kPad;
    const int field_top = band_top + kArr1Middle - kFieldHeight / 2;
    svg_.open_box("block", block_x_, field_top, width, kFieldHeight,
                  {{"row", str(row.index)}, {"ints", "0"}});
    draw_title_line(block_x_, field_top + 2, width, empty, badges);
    svg_.close_box();
    widen(block_x_ + width);
    return;
  }
  svg_.open_box("block", block_x_, top, block_width_, kBlockHeight,
                {{"row", str(row.index)},
                 {"address", hex(*row.block)},
                 {"ints", str(run_.cols)},
                 {"bytes", str(run_.block_size())}});
  draw_title_line(block_x_, top + kGap, block_width_, block_title(run_, row),
                  {str(block_made(row.index)), ""});
  draw_elements(row, block_x_ + kPad, top + kElementsTop);
  svg_.close_box();
  widen(block_x_ + block_width_);
  draw_gap(row, top + kBlockHeight + kGap);
}

void SvgPicture::draw_elements(const Row& row, int x, int top) {
  const Shown elements(run_.cols);
  for (const Cell& cell : row.cells) {
    // row.cells holds the drawn cells alone, so the box for the rest goes in just before the first
    // cell of the tail. Moving x by its width keeps the total equal to the one measure() worked
    // out.
    if (elements.elided() && cell.index == run_.cols - Shown::kTail) {
      svg_.open_box("elided", x, top, left_out_element_width_, kElementHeight,
                    {{"left-out", str(elements.left_out())}, {"of", "elements"}});
      svg_.text(x + kPad, top + kGap, "...", kStrong);
      svg_.text(x + kPad, top + kGap + kBody.line, str(elements.left_out()) + " more", kSmall);
      svg_.close_box();
      x += left_out_element_width_;
    }
    svg_.open_box("element", x, top, element_width_, kElementHeight,
                  {{"row", str(row.index)},
                   {"index", str(cell.index)},
                   {"address", hex(cell.address)},
                   {"value", str(cell.value)},
                   {"line", str(cell.line)}});
    svg_.text(x + kPad, top + kGap, str(cell.value), kStrong);
    svg_.text(x + kPad, top + kGap + kBody.line, hex(cell.address), kSmall);
    svg_.close_box();
    x += element_width_;
  }
}

// Under a block, how far it is to the next row's block, when both are drawn.
void SvgPicture::draw_gap(const Row& row, int top) {
  const auto next = static_cast<std::size_t>(row.index + 1);
  // Skips the last row, which has no next block, and the row before a break, whose next block is
  // not drawn.
  if (next >= run_.blocks.size() || !Shown(run_.rows).contains(row.index + 1)) {
    return;
  }
  const Address here = *row.block;
  const Address there = run_.blocks[next];
  const std::string note = gap_note(run_, here, there);
  const int width = width_of(note, kSmall) + 2 * kPad;
  Attributes data{{"from-row", str(row.index)}, {"to-row", str(row.index + 1)}};
  // The byte counts are attached only when the next block lies further on; otherwise the
  // differences would not describe a gap, and the note alone gives the distance.
  if (there > here) {
    data.emplace_back("bytes", str(there - here));
    data.emplace_back("int-bytes", str(run_.block_size()));
    data.emplace_back("allocator-bytes", str(there - here - run_.block_size()));
  }
  svg_.open_box("gap", block_x_, top, width, kGapNoteHeight, data);
  svg_.text(block_x_ + kPad, top + 2, note, kSmall);
  svg_.close_box();
  widen(block_x_ + width);
}

// Goes over the lines three times: once to size the number and lines columns, once to size the
// box, which depends on where the descriptions start, and once to write.
int SvgPicture::draw_story(int top) {
  const std::vector<LegendLine> lines = legend_lines(run_, story_);
  int number_width = 0;
  int lines_width = 0;
  for (const LegendLine& line : lines) {
    number_width = std::max(number_width, line.badge.empty() ? 0 : badge_width(line.step.number));
    lines_width = std::max(lines_width, width_of(line.step.lines, kBody));
  }
  const int x = kMargin;
  const int number_x = x + 2 * kPad;
  const int lines_x = number_x + number_width + kPad;
  // With numbers 20 and line ranges 80 pixels wide, and the box at 24, numbers start at 40, line
  // ranges at 68 and descriptions at 164.
  const int what_x = lines_x + lines_width + 2 * kPad;
  int width = 0;
  for (const LegendLine& line : lines) {
    // A heading starts at the box's padding and runs across the columns, so it is measured without
    // them.
    width = std::max(width, line.heading.empty() ? what_x - x + width_of(line.step.what, kBody)
                                                 : 2 * kPad + width_of(line.heading, kStrong));
  }
  width += 2 * kPad;
  const int height = 2 * kGap + kStepLine * static_cast<int>(lines.size());
  svg_.open_box("legend", x, top, width, height, {});
  int line_top = top + kGap;
  for (const LegendLine& line : lines) {
    if (!line.heading.empty()) {
      svg_.text(x + kPad, line_top, line.heading, kStrong);
    }
    if (!line.badge.empty()) {
      draw_badge(line.badge, number_x, line_top + 2, line.step.number);
    }
    if (!line.step.lines.empty()) {
      svg_.text(lines_x, line_top, line.step.lines, kBody);
    }
    if (!line.step.what.empty()) {
      svg_.text(what_x, line_top, line.step.what, kBody);
    }
    line_top += kStepLine;
  }
  svg_.close_box();
  widen(x + width);
  return top + height;
}

}  // namespace

// The picture refers to run only during this call; the text it returns stands on its own.
std::string render_svg(const Run& run) { return SvgPicture(run).draw(); }

}  // namespace diagram
