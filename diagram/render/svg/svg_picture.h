#ifndef ARRAY2D_DEMO_DIAGRAM_SVG_PICTURE_H
#define ARRAY2D_DEMO_DIAGRAM_SVG_PICTURE_H

// The SVG writer's own: how a drawing is laid out, shared by the file that
// places parts in columns and the one that places them flowing.

#include <algorithm>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "drawing.h"
#include "svg_diagram.h"
#include "svg_writer.h"

namespace diagram::picture {

// The grid of the picture, in pixels. Three columns (the stack, the row
// array, the blocks) side by side, each drawn row in a band across the row
// array and the blocks' column, its block at the height of its arr1 so that
// the arrow is straight. Or flowing, in one narrow column: the grid, the row
// array under it and the blocks under that, each entered from above by its
// row's arrow; the notes in a column beside it.
constexpr int kMargin = 24;
constexpr int kPad = 8;  // across: from a box's border to what it holds
constexpr int kGap = 6;  // down: from a box's border to what it holds, and between parts
constexpr int kColumnGap = 64;
constexpr int kFieldHeight = kBody.line + 4;
constexpr int kFieldStep = kFieldHeight + 4;
constexpr int kBadgeHeight = 18;
constexpr int kBadgeGap = 4;
constexpr int kBadgePad = 5;  // across, inside a badge
constexpr int kDotRoom = 16;  // at the right of a pointer field
constexpr int kElementHeight = kGap + kBody.line + kSmall.line + kGap;
constexpr int kStepLine = 22;

constexpr int kNoteLines = 2;  // at most, under a block
constexpr int kNoteHeight = 4 + kNoteLines * kSmall.line;
constexpr int kLeftOutHeight = kGap + kBody.line + kGap;
// The notes on where wrong indices would land: at least this wide, their
// lines in kSmall, each stretch of indices in a box of its own.
constexpr int kLandingWidth = 480;
// Flowing, the column of notes beside the blocks' is wider: fewer lines.
constexpr int kFlowingLandingWidth = 560;
constexpr int kLandingStep = 4 + kGap;  // a stretch's box around its lines, and the gap after it
// Flowing, the captions of the grid, the row array and the row objects wrap at
// this many columns: their column stays narrow.
constexpr int kFlowingColumns = 52;
// Flowing, the room above a block's box where its row's arrow comes in.
constexpr int kArrowRoom = 2 * kGap;
// No caption wraps in columns.
constexpr int kUnwrapped = std::numeric_limits<int>::max() / 2;

// An object box: its title's lines and its subtitle's, its three fields, and
// the room left under them for its row's band to hold the block beside it.
struct ObjectShape {
  int title_lines = 1;
  int subtitle_lines = 1;
  int room_below = 0;

  [[nodiscard]] constexpr int parts_top() const {
    return kGap + (title_lines + subtitle_lines) * kBody.line + kGap;
  }
  [[nodiscard]] constexpr int height() const {
    return parts_top() + 3 * kFieldStep - 4 + kGap + room_below;
  }
  [[nodiscard]] constexpr int pointer_middle() const { return parts_top() + kFieldHeight / 2; }
};

// A block beside its row: its title's lines above its box of elements, the
// box's middle at the row's arr1, the note on the next block under the box.
// Measured from the band's top, which a title of several lines may start above.
// Flowing, room between the title and the box for the arrow coming in.
struct BlockShape {
  int title_lines = 1;
  int arrow_room = 0;

  [[nodiscard]] constexpr int arrow_top() const {  // from the title's top
    return kGap + title_lines * kBody.line + arrow_room / 2;
  }
  [[nodiscard]] constexpr int elements_top() const {  // from the title's top
    return kGap + title_lines * kBody.line + arrow_room + kGap;
  }
  [[nodiscard]] constexpr int box_top() const { return elements_top() - kGap; }
  [[nodiscard]] constexpr int top(const ObjectShape& row) const {
    return row.pointer_middle() - (elements_top() + kElementHeight / 2);
  }
  [[nodiscard]] constexpr int bottom(const ObjectShape& row) const {
    return top(row) + elements_top() + kElementHeight + kGap;
  }
  // From the top of the block, or of its band if lower, to the bottom of its note.
  [[nodiscard]] constexpr int height(const ObjectShape& row) const {
    return bottom(row) + kGap + kNoteHeight - std::min(top(row), 0);
  }
};
static_assert(BlockShape{}.top(ObjectShape{}) >= 0 &&
                  BlockShape{}.height(ObjectShape{}) <= ObjectShape{}.height(),
              "in columns, a block and the note under it fit in their row's band");

// Whether a note is drawn, by line.
Attributes shown_data(const ByLine& by);

// Lays the drawing out and writes it, top to bottom, into a document of its
// own. Refers to the drawing, which must outlive it; every box is sized from
// its own labels, once, before anything is written: for a page, from the
// longest text that any step gives a label.
class SvgPicture {
 public:
  SvgPicture(const Drawing& drawing, const Captions& captions, Legend legend, Layout layout,
             std::string heading = {})
      : drawing_(drawing),
        captions_(captions),
        legend_(legend),
        layout_(layout),
        heading_(std::move(heading)) {
    measure();
  }

  std::string draw();
  SvgPart part(int x, int y);

 private:
  int draw_picture();
  void measure();
  void measure_lines();
  [[nodiscard]] bool flowing() const { return layout_ == Layout::kFlowing; }
  // The room of a caption that may wrap: none in columns.
  [[nodiscard]] int room_of(int width) const { return flowing() ? width : kUnwrapped; }
  [[nodiscard]] std::vector<std::string> lines_of(const std::string& text, int width,
                                                  const Font& font) const;
  [[nodiscard]] int lines_needed(const std::string& text, const ByLine& by, int width,
                                 const Font& font) const;
  int draw_caption(int x, int top, const std::string& text, const ByLine& by, int width,
                   const Font& font, std::string_view extra_class = {},
                   const Attributes& data = {});
  [[nodiscard]] ObjectShape shape_of(const ObjectBox& box, int width) const;
  // A row's band is as tall as its object; in columns the band of rows left
  // out leaves room too for the title of the next row's block, which may
  // start above that row.
  [[nodiscard]] int band_height(const Band& band) const {
    if (std::holds_alternative<RowBand>(band)) {
      return row_shape_.height();
    }
    return kLeftOutHeight + (flowing() ? 0 : std::max(0, -block_shape_.top(row_shape_)));
  }
  [[nodiscard]] int row_array_parts_top() const;
  [[nodiscard]] int block_title_room(const DrawnBlock& block) const;
  int draw_columns();
  int draw_flowing();
  int draw_top(int top);
  int draw_keys(int x, int top, int width);
  void draw_object(const std::string& kind, const std::string& object, const ObjectBox& box, int x,
                   int top, int width, const ObjectShape& shape, const Attributes& data);
  int draw_stack(int top, int row_array_top);
  int draw_row_array(int top);
  void draw_blocks_beside(const std::vector<int>& band_tops);
  int draw_blocks_under(const std::vector<int>& band_tops, int top);
  void draw_left_out_blocks(const LeftOutBand& band, int top);
  int draw_block(const RowBand& row, int top);
  int draw_no_block(const RowBand& row, int top);
  void draw_elements(const RowBand& row, int x, int top);
  void draw_next(const RowBand& row, int top);
  [[nodiscard]] const RowLandingNotes* landings_of(const RowBand& row) const;
  int draw_landing_list(const std::vector<const LandingNote*>& notes, int x, int top, int width,
                        const Attributes& data, const std::string& ask = {});
  int draw_rows_landings(int x, int top);
  int draw_row_landings(const RowBand& row, int x, int top, int width);
  [[nodiscard]] std::vector<std::string> grid_landings_after(int width) const;
  [[nodiscard]] int grid_landings_height(int width) const;
  int draw_grid_landings(int x, int top, int width);
  int draw_story(int top);
  int draw_questions(int top);
  void draw_title_line(int x, int top, int width, const std::string& title, const ByLine& by,
                       const std::string& made, const std::string& destroyed, int reserved = 0);
  void draw_badge(const std::string& kind, int x, int top, const std::string& number,
                  const Attributes& data = {});
  void draw_label(const std::string& kind, int x, int top, const std::string& text,
                  const Attributes& data);
  void draw_ask(int right, int top, const std::string& marker, const Attributes& data = {});
  void widen(int right) { width_ = std::max(width_, right + kMargin); }
  // An element's width, or that of the elements left out at its place.
  [[nodiscard]] int cell_width(const DrawnCell& cell) const {
    return cell.left_out > 0 ? width_of(cell.address, kSmall) + 2 * kPad : element_width_;
  }
  // The box of a block's elements, as wide as they are together.
  [[nodiscard]] int elements_box_width(const DrawnBlock& block) const;
  // The cell of the word just before a block, drawn before its elements, and the room it takes.
  [[nodiscard]] static int word_width(const DrawnBlock& block);
  [[nodiscard]] static int word_room(const DrawnBlock& block) {
    return block.size_word ? word_width(block) + kGap : 0;
  }
  // What C++ and the allocator keep before row 0, one field each: their height.
  [[nodiscard]] int row_array_words_height() const {
    return static_cast<int>(drawing_.row_array_words.size()) * kFieldStep;
  }
  void draw_row_array_words(int x, int top, int width);
  int draw_note(const std::string& kind, int top, const std::string& first,
                const std::string& second, const Attributes& data);

  const Drawing& drawing_;
  const Captions& captions_;
  Legend legend_;
  Layout layout_;
  std::string heading_;  // instead of the picture's own, when not empty
  SvgWriter svg_;
  int columns_top_ = 0;
  int grid_width_ = 0;
  int row_array_x_ = 0;
  int row_array_width_ = 0;
  int block_x_ = 0;
  int block_width_ = 0;         // of the widest row of elements
  int block_column_width_ = 0;  // what a block's title may take, its badge at the right
  int landing_width_ = 0;       // of the notes under each block; flowing, of their column
  int side_x_ = 0;              // flowing: where the notes' column starts
  int element_width_ = 0;
  int width_ = 0;
  int content_width_ = 0;  // from the row array's left to the right of the notes' column
  ObjectShape grid_shape_;
  ObjectShape row_shape_;  // every row object's, the tallest's
  ObjectShape row_array_shape_;
  int header_lines_ = 0;  // of the row array's note on its header
  BlockShape block_shape_;
};

}  // namespace diagram::picture

#endif  // ARRAY2D_DEMO_DIAGRAM_SVG_PICTURE_H
