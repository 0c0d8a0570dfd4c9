#include "svg_diagram.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "address.h"
#include "columns.h"
#include "svg_writer.h"

namespace diagram {

namespace {

// The grid of the picture, in pixels. Three columns (the stack, the row
// array, the blocks) side by side; each drawn row takes a band across the
// last two, its block at the height of its arr1 so that the arrow is straight.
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

// An object box: two title lines, then its three fields.
constexpr int kPartsTop = kGap + 2 * kBody.line + kGap;
constexpr int kObjectHeight = kPartsTop + 3 * kFieldStep - 4 + kGap;
constexpr int kPointerMiddle = kPartsTop + kFieldHeight / 2;
// A block: its title line above its box of elements.
constexpr int kElementsTop = kGap + kBody.line + kGap;  // from the title line's top
constexpr int kBlockBoxTop = kElementsTop - kGap;
constexpr int kBlockTop = kPointerMiddle - (kElementsTop + kElementHeight / 2);  // in its band
constexpr int kBlockBottom = kBlockTop + kElementsTop + kElementHeight + kGap;
constexpr int kNoteLines = 2;  // at most, under a block
constexpr int kNoteHeight = 4 + kNoteLines * kSmall.line;
constexpr int kLeftOutHeight = kGap + kBody.line + kGap;
static_assert(kBlockTop >= 0 && kBlockBottom + kGap + kNoteHeight <= kObjectHeight,
              "a block and the note under it fit in their row's band");
// The notes on where wrong indices would land: at least this wide, their
// lines in kSmall, each stretch of indices in a box of its own.
constexpr int kLandingWidth = 480;
constexpr int kLandingStep = 4 + kGap;  // a stretch's box around its lines, and the gap after it

int badge_width(const std::string& number) { return width_of(number, kSmall) + 2 * kBadgePad; }

int room_for(const std::string& number) {
  return number.empty() ? 0 : badge_width(number) + kBadgeGap;
}

// The words of text in lines no wider than width pixels in font, broken at
// blanks: every character of the font is a whole number of columns wide.
std::vector<std::string> wrapped(const std::string& text, int width, const Font& font) {
  return wrapped_to(text, static_cast<std::size_t>(std::max(width, 0) / font.advance));
}

const char* kind_of(FieldKind kind) { return kind == FieldKind::kPadding ? "padding" : "field"; }

// "1:0 5:1", "2:alive 18:being-destroyed": a page's changes as one attribute's
// value, each from a line on.
template <typename Value, typename Named>
std::string changes_text(const Changes<Value>& changes, Named named) {
  std::string text;
  for (const auto& [line, value] : changes) {
    text += (text.empty() ? "" : " ") + std::to_string(line) + ":" + named(value);
  }
  return text;
}

std::string flag(bool value) { return value ? "1" : "0"; }

// "15 16": line numbers as one attribute's value.
std::string numbers(const std::vector<LineNumber>& lines) {
  std::string text;
  for (const LineNumber line : lines) {
    text += (text.empty() ? "" : " ") + std::to_string(line);
  }
  return text;
}

// A part's name and life as data, for scripts and tests; and for the
// step-through page, its state after each step and the steps that touch it.
Attributes life_data(const std::string& object, const Lifetime& life, const Now& now,
                     const PartByLine& by_line) {
  Attributes data{{"object", object}, {"made-line", std::to_string(life.made)}};
  if (life.destroyed) {
    data.emplace_back("destroyed-line", std::to_string(*life.destroyed));
  }
  if (life.ending) {
    data.emplace_back("ending-line", std::to_string(*life.ending));
  }
  data.emplace_back("state", state_name(now.state));
  if (!by_line.states.empty()) {
    data.emplace_back("states", changes_text(by_line.states, state_name));
    data.emplace_back("now", numbers(by_line.touched));
  }
  return data;
}

std::string with_offset(const Field& field, const std::string& label) {
  return field.offset.empty() ? label : field.offset + " " + label;
}

// A field's name and, for one that Setlen sets, the line that sets it and what
// it reads before: the page shows the value as of its step from them.
Attributes field_data(const Field& field) {
  Attributes data{{"name", field.name}};
  if (field.set_line > 0) {
    data.emplace_back("set-line", std::to_string(field.set_line));
    data.emplace_back("unset", with_offset(field, field.unset_label));
  }
  return data;
}

// How a caption changes by line, for the step-through page: the lines it
// changes after, and its text from each, as `shown` writes it.
template <typename Shown>
Attributes texts_data(const ByLine& by, Shown shown) {
  Attributes data;
  std::string lines;
  for (const auto& [line, text] : by.texts) {
    lines += (lines.empty() ? "" : " ") + std::to_string(line);
    data.emplace_back("text-" + std::to_string(line), shown(text));
  }
  if (!lines.empty()) {
    data.insert(data.begin(), {"text-lines", lines});
  }
  return data;
}

Attributes texts_data(const ByLine& by) {
  return texts_data(by, [](const std::string& text) { return text; });
}

// Whether a note is drawn, by line: "1:0 5:1", hidden from line 1 on, shown from line 5.
Attributes shown_data(const ByLine& by) {
  return by.shown.empty() ? Attributes{} : Attributes{{"shown", changes_text(by.shown, flag)}};
}

Attributes joined(Attributes first, const Attributes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const char* touched_class(bool touched) { return touched ? "now" : ""; }

// One line of the legend: a heading, or a step marked with a badge of its kind
// (none for the steps of use, which are not counted).
struct LegendLine {
  std::string heading;
  Step step;
  std::string badge;
};

std::vector<LegendLine> legend_lines(const Story& story) {
  std::vector<LegendLine> lines;
  const auto add = [&lines](const StepList& list, const std::string& badge) {
    lines.push_back({list.heading, {}, ""});
    std::transform(list.steps.begin(), list.steps.end(), std::back_inserter(lines),
                   [&badge](const Step& step) {
                     return LegendLine{"", step, step.number.empty() ? "" : badge};
                   });
  };
  add(story.made, "made");
  add(story.used, "");
  add(story.destroyed, "destroyed");
  std::transform(story.after_destruction.begin(), story.after_destruction.end(),
                 std::back_inserter(lines), [](const std::string& note) {
                   return LegendLine{"", {"", "", note}, ""};
                 });
  return lines;
}

// A row's band is as tall as its object: row objects lie side by side in the
// row array, and are drawn so; the notes on where indices land go below it.
int band_height(const Band& band) {
  return std::holds_alternative<RowBand>(band) ? kObjectHeight : kLeftOutHeight;
}

// Lays the drawing out and writes it, top to bottom, into a document of its
// own. Refers to the drawing, which must outlive it; every box is sized from
// its own labels, once, before anything is written.
class SvgPicture {
 public:
  SvgPicture(const Drawing& drawing, const Captions& captions, Legend legend)
      : drawing_(drawing), captions_(captions), legend_(legend) {
    measure();
  }

  std::string draw();

 private:
  void measure();
  int draw_top(int top);
  void draw_object(const std::string& kind, const std::string& object, const ObjectBox& box, int x,
                   int top, int width, const Attributes& data);
  int draw_stack(int top);
  int draw_row_array(int top);
  void draw_left_out_blocks(const LeftOutBand& band, int top);
  void draw_block(const RowBand& row, int band_top);
  void draw_no_block(const RowBand& row, int band_top);
  void draw_elements(const RowBand& row, int x, int top);
  void draw_next(const RowBand& row, int top);
  [[nodiscard]] const RowLandingNotes* landings_of(const RowBand& row) const;
  int draw_landing_list(const std::vector<const LandingNote*>& notes, int x, int top, int width,
                        const Attributes& data, const std::string& ask = {});
  int draw_rows_landings(int top);
  int draw_row_landings(const RowBand& row, int top);
  int draw_grid_landings(int top);
  int draw_story(int top);
  int draw_questions(int top);
  void draw_title_line(int x, int top, int width, const std::string& title, const std::string& made,
                       const std::string& destroyed, const Attributes& title_data = {});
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
  int draw_note(const std::string& kind, int top, const std::string& first,
                const std::string& second, const Attributes& data);

  const Drawing& drawing_;
  const Captions& captions_;
  Legend legend_;
  SvgWriter svg_;
  int grid_width_ = 0;
  int row_array_x_ = 0;
  int row_array_width_ = 0;
  int block_x_ = 0;
  int block_width_ = 0;    // of the widest row of elements
  int landing_width_ = 0;  // of the notes under each block
  int element_width_ = 0;
  int width_ = 0;
};

int object_width(const ObjectBox& box, const Font& subtitle_font, const std::string& subtitle) {
  int inner = std::max(
      width_of(box.marked_title, kStrong) + room_for(box.made) + room_for(box.destroyed) + kPad,
      width_of(subtitle, subtitle_font));
  for (const Field& field : box.fields) {
    inner =
        std::max(inner, width_of(field.offset + " " + field.label, kBody) + 2 * kPad + kDotRoom);
  }
  return inner + 2 * kPad;
}

void SvgPicture::measure() {
  grid_width_ = object_width(drawing_.grid_box, kBody, drawing_.grid_box.subtitle_and_life);
  int row_width = width_of(drawing_.no_rows, kBody);
  for (const Band& band : drawing_.bands) {
    if (const auto* row = std::get_if<RowBand>(&band)) {
      row_width = std::max(row_width, object_width(row->box, kBody, row->box.subtitle_and_life));
      for (const DrawnCell& cell : row->block.cells) {
        element_width_ = std::max(
            {element_width_, width_of(cell.value, kStrong), width_of(cell.address, kSmall)});
      }
    } else {
      row_width = std::max(row_width, width_of(std::get<LeftOutBand>(band).rows, kBody) + 2 * kPad);
    }
  }
  element_width_ += 2 * kPad;
  row_array_width_ = 2 * kPad + std::max({row_width,
                                          width_of(drawing_.row_array_marked_title, kStrong) +
                                              room_for(drawing_.row_array_made) +
                                              room_for(drawing_.row_array_ask) + kPad,
                                          width_of(drawing_.row_array_subtitle_and_life, kBody),
                                          width_of(drawing_.header_note, kBody)});
  row_array_x_ = kMargin + grid_width_ + kColumnGap;
  block_x_ = row_array_x_ + row_array_width_ + kColumnGap;
  for (const Band& band : drawing_.bands) {
    if (const auto* row = std::get_if<RowBand>(&band)) {
      block_width_ = std::max(block_width_, elements_box_width(row->block));
    }
  }
  landing_width_ = std::max(block_width_, kLandingWidth);
}

int SvgPicture::elements_box_width(const DrawnBlock& block) const {
  return std::accumulate(block.cells.begin(), block.cells.end(), 2 * kPad,
                         [this](int sum, const DrawnCell& cell) { return sum + cell_width(cell); });
}

std::string SvgPicture::draw() {
  const int columns_top = draw_top(kMargin);
  // One after the other: as two arguments of a call, their order would be the compiler's.
  const int stack_bottom = draw_stack(columns_top);
  const int rows_bottom = draw_row_array(columns_top);
  const int heap_bottom = draw_grid_landings(draw_rows_landings(rows_bottom + 2 * kGap));
  int bottom = std::max(stack_bottom, heap_bottom);
  if (legend_ == Legend::kUnderPicture) {
    bottom = draw_questions(draw_story(bottom + 2 * kMargin) + 2 * kGap);
  }
  return svg_.document(width_, bottom + kMargin, captions_.svg_title(drawing_.grid_name),
                       drawing_.description, drawing_.at.has_value());
}

// A box of two lines above the picture, the first in bold: where the run
// stopped, or which moment is drawn and what its line did.
int SvgPicture::draw_note(const std::string& kind, int top, const std::string& first,
                          const std::string& second, const Attributes& data) {
  const int width = 2 * kPad + std::max(width_of(first, kStrong), width_of(second, kBody));
  const int height = 2 * kGap + 2 * kBody.line;
  svg_.open_box(kind, kMargin, top, width, height, data);
  svg_.text(kMargin + kPad, top + kGap, first, kStrong);
  svg_.text(kMargin + kPad, top + kGap + kBody.line, second, kBody);
  svg_.close_box();
  widen(kMargin + width);
  return top + height + 2 * kGap;
}

int SvgPicture::draw_top(int top) {
  const std::string heading = captions_.svg_heading(drawing_.grid_name);
  svg_.text(kMargin, top, heading, kHeading);
  widen(kMargin + width_of(heading, kHeading));
  top += kHeading.line + 4;
  if (legend_ == Legend::kUnderPicture) {
    const std::string key = captions_.svg_key();
    svg_.text(kMargin, top, key, kSmall, "small key");
    widen(kMargin + width_of(key, kSmall));
    top += kSmall.line;
  }
  top += 2 * kGap;
  if (drawing_.unwritten) {
    const std::string unwritten =
        drawing_.never_written ? captions_.never_written_svg() : captions_.not_yet_written_svg();
    svg_.text(kMargin, top - kGap, unwritten, kSmall, "small unwritten",
              shown_data(drawing_.unwritten_by_line));
    widen(kMargin + width_of(unwritten, kSmall));
    top += kSmall.line + kGap;
  }
  if (!drawing_.marks_note.empty()) {
    svg_.text(kMargin, top - kGap, drawing_.marks_note, kSmall, {},
              shown_data(drawing_.marks_by_line));
    widen(kMargin + width_of(drawing_.marks_note, kSmall));
    top += kSmall.line + kGap;
  }
  if (drawing_.at) {
    top = draw_note("step", top, drawing_.at_title, drawing_.at_step,
                    {{"line", std::to_string(*drawing_.at)}});
  }
  if (!drawing_.stop_note.empty()) {
    top = draw_note(
        "note", top, drawing_.stop_note[0], drawing_.stop_note[1],
        joined({{"line", std::to_string(*drawing_.stop_line)}}, shown_data(drawing_.stop_by_line)));
  }
  svg_.text(kMargin, top, drawing_.stack_heading, kHeading);
  svg_.text(row_array_x_, top, drawing_.heap_heading, kHeading);
  return top + kHeading.line + kGap;
}

// Made is a round mark, destroyed a square one: told apart without their colours.
void SvgPicture::draw_badge(const std::string& kind, int x, int top, const std::string& number,
                            const Attributes& data) {
  draw_label(kind, x, top, number, joined({{"step", number}}, data));
}

// A short white text on a coloured box of its own: a badge or a marker.
void SvgPicture::draw_label(const std::string& kind, int x, int top, const std::string& text,
                            const Attributes& data) {
  svg_.open_box(kind, x, top, badge_width(text), kBadgeHeight, data);
  svg_.text(x + kBadgePad, top + (kBadgeHeight - kSmall.line) / 2, text, kSmall, "badge-text");
  svg_.close_box();
}

// A question's marker, ending at `right`: the part it stands on is what the
// question under the legend asks about.
void SvgPicture::draw_ask(int right, int top, const std::string& marker, const Attributes& data) {
  if (!marker.empty()) {
    draw_label("ask", right - badge_width(marker), top, marker,
               joined({{"question", marker}}, data));
  }
}

// A title at the left of a line of a box `width` wide, its badges at the right.
void SvgPicture::draw_title_line(int x, int top, int width, const std::string& title,
                                 const std::string& made, const std::string& destroyed,
                                 const Attributes& title_data) {
  svg_.text(x + kPad, top, title, kStrong, {}, title_data);
  int right = x + width - kPad;
  for (const auto& [kind, number] :
       {std::pair{std::string("destroyed"), destroyed}, std::pair{std::string("made"), made}}) {
    if (!number.empty()) {
      right -= badge_width(number);
      draw_badge(kind, right, top + 1, number);
      right -= kBadgeGap;
    }
  }
}

// The grid and every row object alike: a pointer, an int and the padding.
void SvgPicture::draw_object(const std::string& kind, const std::string& object,
                             const ObjectBox& box, int x, int top, int width,
                             const Attributes& data) {
  svg_.open_box(kind, x, top, width, kObjectHeight,
                joined(data, life_data(object, box.lifetime, box.now, box.part_by_line)),
                touched_class(box.now.touched));
  draw_title_line(x, top + kGap, width, box.marked_title, box.made, box.destroyed,
                  texts_data(box.title_by_line));
  svg_.text(x + kPad, top + kGap + kBody.line, box.subtitle_and_life, kBody, {},
            texts_data(box.subtitle_by_line));
  const int field_x = x + kPad;
  const int field_width = width - 2 * kPad;
  for (std::size_t i = 0; i < box.fields.size(); ++i) {
    const Field& field = box.fields[i];
    const int field_top = top + kPartsTop + static_cast<int>(i) * kFieldStep;
    svg_.open_box(kind_of(field.kind), field_x, field_top, field_width, kFieldHeight,
                  field_data(field));
    svg_.text(field_x + kPad, field_top + 2, with_offset(field, field.label), kBody, {},
              texts_data(field.by_line,
                         [&field](const std::string& label) { return with_offset(field, label); }));
    if (field.kind == FieldKind::kPointer && field.owns) {
      svg_.dot(field_x + field_width - kPad, field_top + kFieldHeight / 2,
               shown_data(field.by_line));
    }
    svg_.close_box();
  }
  svg_.cross(x, top, width, kObjectHeight);
  svg_.close_box();
}

int SvgPicture::draw_stack(int top) {
  draw_object("grid", "grid", drawing_.grid_box, kMargin, top, grid_width_,
              {{"address", hex(drawing_.grid)},
               {"rows", std::to_string(drawing_.rows)},
               {"size", std::to_string(drawing_.row_size)}});
  // arr2 points to the row array's start: row 0, or the empty array itself.
  if (drawing_.row_array_now.drawn()) {
    const int from = kMargin + grid_width_ - 2 * kPad;
    const int target = drawing_.rows > 0 ? row_array_x_ + kPad : row_array_x_;
    svg_.arrow(from, top + kPointerMiddle, target, top + kPointerMiddle);
  }
  return top + kObjectHeight;
}

int SvgPicture::draw_row_array(int top) {
  if (!drawing_.row_array_now.drawn()) {
    return top;
  }
  const int parts_top = kPartsTop + (drawing_.header_note.empty() ? 0 : kBody.line);
  const int height =
      std::accumulate(drawing_.bands.begin(), drawing_.bands.end(),
                      parts_top + kGap + (drawing_.no_rows.empty() ? 0 : kBody.line),
                      [](int sum, const Band& band) { return sum + band_height(band); });
  const int x = row_array_x_;
  Attributes data{{"address", hex(drawing_.row_array)},
                  {"rows", std::to_string(drawing_.rows)},
                  {"row-size", std::to_string(drawing_.row_size)}};
  data = joined(data, life_data("row-array", drawing_.row_array_lifetime, drawing_.row_array_now,
                                drawing_.row_array_part_by_line));
  data.emplace_back("used-lines", std::to_string(drawing_.row_array_used.front()));
  svg_.open_box("row-array", x, top, row_array_width_, height, data,
                touched_class(drawing_.row_array_now.touched));
  draw_title_line(x, top + kGap, row_array_width_, drawing_.row_array_marked_title,
                  drawing_.row_array_made, "", texts_data(drawing_.row_array_title_by_line));
  draw_ask(x + row_array_width_ - kPad - room_for(drawing_.row_array_made), top + kGap + 1,
           drawing_.row_array_ask);
  svg_.text(x + kPad, top + kGap + kBody.line, drawing_.row_array_subtitle_and_life, kBody, {},
            texts_data(drawing_.row_array_subtitle_by_line));
  if (!drawing_.header_note.empty()) {
    svg_.text(x + kPad, top + kGap + 2 * kBody.line, drawing_.header_note, kBody);
  }
  int band_top = top + parts_top;
  if (!drawing_.no_rows.empty()) {
    svg_.text(x + kPad, band_top, drawing_.no_rows, kBody);
  }
  std::vector<int> tops;
  const int row_width = row_array_width_ - 2 * kPad;
  for (const Band& band : drawing_.bands) {
    tops.push_back(band_top);
    if (const auto* row = std::get_if<RowBand>(&band)) {
      draw_object("row", "row-" + std::to_string(row->index), row->box, x + kPad, band_top,
                  row_width,
                  {{"index", std::to_string(row->index)},
                   {"address", hex(row->object)},
                   {"size", std::to_string(drawing_.row_size)}});
      band_top += band_height(band);
    } else {
      const auto& left_out = std::get<LeftOutBand>(band);
      svg_.open_box("elided", x + kPad, band_top, row_width, kLeftOutHeight,
                    {{"left-out", std::to_string(left_out.count)}, {"of", "rows"}});
      svg_.text(x + 2 * kPad, band_top + kGap, left_out.rows, kBody);
      svg_.close_box();
      band_top += kLeftOutHeight;
    }
  }
  svg_.cross(x, top, row_array_width_, height);
  svg_.close_box();
  widen(x + row_array_width_);
  // The blocks, beside the row array rather than in it, each in its row's band.
  for (std::size_t i = 0; i < tops.size(); ++i) {
    if (const auto* row = std::get_if<RowBand>(&drawing_.bands[i])) {
      if (!row->block.now.drawn()) {
        draw_no_block(*row, tops[i]);
        continue;
      }
      svg_.arrow(x + row_array_width_ - 3 * kPad, tops[i] + kPointerMiddle, block_x_,
                 tops[i] + kPointerMiddle, shown_data(row->block.title_by_line));
      draw_block(*row, tops[i]);
    } else {
      draw_left_out_blocks(std::get<LeftOutBand>(drawing_.bands[i]), tops[i]);
    }
  }
  return top + height;
}

void SvgPicture::draw_left_out_blocks(const LeftOutBand& band, int top) {
  const int width = std::max(block_width_, width_of(band.blocks, kBody) + 2 * kPad);
  svg_.open_box("elided", block_x_, top, width, kLeftOutHeight,
                {{"left-out", std::to_string(band.count)}, {"of", "blocks"}});
  svg_.text(block_x_ + kPad, top + kGap, band.blocks, kBody);
  svg_.close_box();
  widen(block_x_ + width);
}

void SvgPicture::draw_block(const RowBand& row, int band_top) {
  const DrawnBlock& block = row.block;
  const Attributes life = life_data("block-" + std::to_string(row.index), block.lifetime, block.now,
                                    block.part_by_line);
  const std::string& title = block.title_and_life;
  if (!block.address) {
    const int width = width_of(title, kStrong) + kPad + room_for(block.made) + 2 * kPad;
    const int field_top = band_top + kPointerMiddle - kFieldHeight / 2;
    svg_.open_box("block", block_x_, field_top, width, kFieldHeight,
                  joined({{"row", std::to_string(row.index)}, {"ints", "0"}}, life),
                  touched_class(block.now.touched));
    draw_title_line(block_x_, field_top + 2, width, title, block.made, "",
                    texts_data(block.title_by_line));
    svg_.cross(block_x_, field_top, width, kFieldHeight);
    svg_.close_box();
    widen(block_x_ + width);
    return;
  }
  // The title above the box, so that the box is as wide as its elements.
  const int top = band_top + kBlockTop;
  const int title_width = width_of(title, kStrong);
  svg_.text(block_x_, top + kGap, title, kStrong, {},
            joined(texts_data(block.title_by_line), shown_data(block.title_by_line)));
  draw_badge("made", block_x_ + title_width + kPad, top + kGap + 1, block.made,
             shown_data(block.title_by_line));
  widen(block_x_ + title_width + kPad + badge_width(block.made));
  const int box_width = elements_box_width(block);
  svg_.open_box("block", block_x_, top + kBlockBoxTop, box_width, kElementHeight + 2 * kGap,
                joined({{"row", std::to_string(row.index)},
                        {"address", hex(*block.address)},
                        {"ints", std::to_string(block.ints)},
                        {"bytes", std::to_string(block.bytes)}},
                       life),
                touched_class(block.now.touched));
  draw_elements(row, block_x_ + kPad, top + kElementsTop);
  svg_.cross(block_x_, top + kBlockBoxTop, box_width, kElementHeight + 2 * kGap);
  svg_.close_box();
  widen(block_x_ + box_width);
  draw_next(row, band_top + kBlockBottom + kGap);
}

// Where a row that never gets a block would have it, no arrow to it (its
// arr1 stays nullptr): a dashed box that says why.
void SvgPicture::draw_no_block(const RowBand& row, int band_top) {
  if (row.no_block.empty()) {
    return;
  }
  const int width = width_of(row.no_block, kBody) + 2 * kPad;
  const int top = band_top + kPointerMiddle - kFieldHeight / 2;
  svg_.open_box("no-block", block_x_, top, width, kFieldHeight,
                joined({{"row", std::to_string(row.index)}}, shown_data(row.no_block_by_line)));
  svg_.text(block_x_ + kPad, top + 2, row.no_block, kBody);
  svg_.close_box();
  widen(block_x_ + width);
}

void SvgPicture::draw_elements(const RowBand& row, int x, int top) {
  for (const DrawnCell& cell : row.block.cells) {
    const int width = cell_width(cell);
    if (cell.left_out > 0) {
      svg_.open_box("elided", x, top, width, kElementHeight,
                    {{"left-out", std::to_string(cell.left_out)}, {"of", "elements"}});
      svg_.text(x + kPad, top + kGap, cell.value, kStrong);
      svg_.text(x + kPad, top + kGap + kBody.line, cell.address, kSmall);
      svg_.close_box();
      x += width;
      continue;
    }
    Attributes data{{"row", std::to_string(row.index)},
                    {"index", std::to_string(cell.cell.index)},
                    {"address", cell.address},
                    {"value", std::to_string(cell.cell.value)},
                    {"line", std::to_string(cell.line)}};
    data = joined(
        data, life_data("cell-" + std::to_string(row.index) + "-" + std::to_string(cell.cell.index),
                        row.block.lifetime, row.block.now, cell.part_by_line));
    data.emplace_back("written-line", std::to_string(cell.line));
    if (!cell.used.empty()) {
      data.emplace_back("used-lines", numbers(cell.used));
    }
    if (!cell.written_by_line.empty()) {
      data.emplace_back("class-unwritten", changes_text(cell.written_by_line, [](bool written) {
                          return flag(!written);
                        }));
    }
    svg_.open_box("element", x, top, width, kElementHeight, data, touched_class(cell.touched));
    svg_.text(x + kPad, top + kGap, cell.value, kStrong,
              cell.written ? "strong value" : "strong value unwritten",
              texts_data(cell.value_by_line));
    svg_.text(x + kPad, top + kGap + kBody.line, cell.address, kSmall);
    svg_.close_box();
    x += width;
  }
}

// Under a block, how far it is to the next row's block, when both are drawn:
// no wider than the widest block, in as many lines as that takes.
void SvgPicture::draw_next(const RowBand& row, int top) {
  if (!row.block.next) {
    return;
  }
  const NextBlock& next = *row.block.next;
  const std::vector<std::string> lines = wrapped(next.note, block_width_ - 2 * kPad, kSmall);
  int width = 0;
  for (const std::string& line : lines) {
    width = std::max(width, width_of(line, kSmall) + 2 * kPad);
  }
  Attributes data{{"from-row", std::to_string(row.index)}, {"to-row", std::to_string(next.to_row)}};
  data.emplace_back("bytes", std::to_string(next.distance));
  if (next.lower) {
    data.emplace_back("lower", "true");
  } else {
    data.emplace_back("int-bytes", std::to_string(next.int_bytes));
    data.emplace_back("allocator-bytes", std::to_string(next.allocator_bytes));
  }
  svg_.open_box("gap", block_x_, top, width,
                4 + static_cast<int>(std::min(lines.size(), std::size_t{kNoteLines})) * kSmall.line,
                joined(data, shown_data(next.by_line)));
  for (std::size_t i = 0; i < lines.size() && i < kNoteLines; ++i) {
    svg_.text(block_x_ + kPad, top + 2 + static_cast<int>(i) * kSmall.line, lines[i], kSmall);
  }
  svg_.close_box();
  // Beside the note, which is no wider than its block, and shown with it.
  const int ask_right = block_x_ + width + room_for(next.ask);
  draw_ask(ask_right, top + 1, next.ask, shown_data(next.by_line));
  widen(std::max(block_x_ + width, ask_right));
}

// A row's stretches past its end, then before its start.
std::vector<const LandingNote*> all_of(const RowLandingNotes& notes) {
  std::vector<const LandingNote*> all;
  for (const auto* side : {&notes.past_end, &notes.before_start}) {
    std::transform(side->begin(), side->end(), std::back_inserter(all),
                   [](const LandingNote& note) { return &note; });
  }
  return all;
}

// A stretch's lines, in its box inside a box `width` wide.
std::vector<std::string> landing_lines(const std::string& text, int width) {
  return wrapped(text, width - 4 * kPad, kSmall);
}

// A heading line, then a box for each stretch, in a box `width` wide.
int landings_height(const std::vector<const LandingNote*>& notes, int width) {
  return std::accumulate(
      notes.begin(), notes.end(), kGap + kSmall.line + kGap,
      [width](int sum, const LandingNote* note) {
        return sum + static_cast<int>(landing_lines(note->text, width).size()) * kSmall.line +
               kLandingStep;
      });
}

const RowLandingNotes* SvgPicture::landings_of(const RowBand& row) const {
  const std::vector<RowLandingNotes>& rows = drawing_.landings.rows;
  const auto found = std::find_if(rows.begin(), rows.end(), [&row](const RowLandingNotes& notes) {
    return notes.row == row.index;
  });
  return found == rows.end() ? nullptr : &*found;
}

// What tests and scripts read of a landing: the indices and what they reach.
Attributes landing_data(const Landing& landing, Attributes data) {
  data.emplace_back("first-index", std::to_string(landing.first));
  data.emplace_back("last-index", std::to_string(landing.last));
  data.emplace_back("lands", landing_kind_name(landing.kind));
  if (landing.kind == LandingKind::kAllocatorBytes || landing.kind == LandingKind::kUnshownBytes) {
    data.emplace_back("bytes", std::to_string(landing.bytes));
  }
  if (landing.kind == LandingKind::kElements || landing.kind == LandingKind::kRowObject) {
    data.emplace_back("lands-row", std::to_string(landing.row));
  }
  if (landing.kind == LandingKind::kElements) {
    data.emplace_back("lands-element", std::to_string(landing.element));
  }
  if (landing.kind == LandingKind::kRowObject) {
    data.emplace_back("lands-offset", std::to_string(landing.offset));
  }
  if (landing.straddles) {
    data.emplace_back("straddles", "true");
  }
  return data;
}

// Returns the top of what follows the last stretch's box.
int SvgPicture::draw_landing_list(const std::vector<const LandingNote*>& notes, int x, int top,
                                  int width, const Attributes& data, const std::string& ask) {
  svg_.text(x + kPad, top + kGap, drawing_.landings.heading, kSmall);
  draw_ask(x + width - kPad, top + kGap - 1, ask);
  int line_top = top + kGap + kSmall.line + kGap;
  for (const LandingNote* note : notes) {
    const std::vector<std::string> lines = landing_lines(note->text, width);
    const int height = 4 + static_cast<int>(lines.size()) * kSmall.line;
    svg_.open_box("landing", x + kPad, line_top, width - 2 * kPad, height,
                  landing_data(note->landing, data));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      svg_.text(x + 2 * kPad, line_top + 2 + static_cast<int>(i) * kSmall.line, lines[i], kSmall);
    }
    svg_.close_box();
    line_top += height + kGap;
  }
  return line_top;
}

// Below the row array, in the blocks' column, for each drawn row in turn:
// where each index just past its end and before its start would land
// unchecked. Returns the top of what follows.
int SvgPicture::draw_rows_landings(int top) {
  for (const Band& band : drawing_.bands) {
    if (const auto* row = std::get_if<RowBand>(&band)) {
      top = draw_row_landings(*row, top);
    }
  }
  return top;
}

int SvgPicture::draw_row_landings(const RowBand& row, int top) {
  const RowLandingNotes* notes = landings_of(row);
  if (notes == nullptr) {
    return top;
  }
  const std::vector<const LandingNote*> all = all_of(*notes);
  svg_.open_box(
      "landings", block_x_, top, landing_width_, landings_height(all, landing_width_),
      joined({{"row", std::to_string(row.index)}}, shown_data(drawing_.landings.by_line)));
  draw_landing_list(all, block_x_, top, landing_width_, {{"row", std::to_string(row.index)}},
                    notes->ask);
  svg_.close_box();
  widen(block_x_ + landing_width_);
  return top + landings_height(all, landing_width_) + kGap;
}

// Under the row array and across to the blocks' right: arr[len] and arr[-1],
// the rows left out, and what the checks do with every landing drawn.
int SvgPicture::draw_grid_landings(int top) {
  const LandingNotes& landings = drawing_.landings;
  if (landings.grid.empty()) {
    return top;
  }
  const int x = row_array_x_;
  const int width = block_x_ + landing_width_ - x;
  std::vector<const LandingNote*> notes;
  std::transform(landings.grid.begin(), landings.grid.end(), std::back_inserter(notes),
                 [](const LandingNote& note) { return &note; });
  std::vector<std::string> after;
  for (const std::string* text : {&landings.left_out, &landings.rule}) {
    if (!text->empty()) {
      const std::vector<std::string> lines = wrapped(*text, width - 2 * kPad, kSmall);
      after.insert(after.end(), lines.begin(), lines.end());
    }
  }
  const int height =
      landings_height(notes, width) + static_cast<int>(after.size()) * kSmall.line + kGap;
  svg_.open_box("landings", x, top, width, height,
                joined({{"of", "grid"}}, shown_data(drawing_.landings.by_line)));
  int line_top = draw_landing_list(notes, x, top, width, {{"of", "grid"}});
  for (const std::string& line : after) {
    svg_.text(x + kPad, line_top, line, kSmall);
    line_top += kSmall.line;
  }
  svg_.close_box();
  widen(x + width);
  return top + height;
}

int SvgPicture::draw_story(int top) {
  const std::vector<LegendLine> lines = legend_lines(drawing_.story);
  int number_width = 0;
  int lines_width = 0;
  for (const LegendLine& line : lines) {
    number_width = std::max(number_width, line.badge.empty() ? 0 : badge_width(line.step.number));
    lines_width = std::max(lines_width, width_of(line.step.lines, kBody));
  }
  const int x = kMargin;
  const int number_x = x + 2 * kPad;
  const int lines_x = number_x + number_width + kPad;
  const int what_x = lines_x + lines_width + 2 * kPad;
  int width = 0;
  for (const LegendLine& line : lines) {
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

// The learner's questions under the legend, each answer wrapped to the
// picture's width.
int SvgPicture::draw_questions(int top) {
  if (drawing_.questions.empty()) {
    return top;
  }
  const int width = std::max(width_ - 2 * kMargin, kLandingWidth);
  const int room = width - 2 * kPad;
  std::vector<std::pair<std::string, const Font*>> lines;
  const auto add = [&lines, room](const std::string& text, const Font& font) {
    const std::vector<std::string> parts = wrapped(text, room, font);
    std::transform(parts.begin(), parts.end(), std::back_inserter(lines),
                   [&font](const std::string& line) { return std::make_pair(line, &font); });
  };
  for (const Question& question : drawing_.questions) {
    add(question.marker + " " + question.asked, kStrong);
    add(question.answer, kBody);
  }
  const int height = 2 * kGap + kBody.line * static_cast<int>(lines.size());
  svg_.open_box("questions", kMargin, top, width, height, {});
  int line_top = top + kGap;
  for (const auto& [line, font] : lines) {
    svg_.text(kMargin + kPad, line_top, line, *font);
    line_top += kBody.line;
  }
  svg_.close_box();
  widen(kMargin + width);
  return top + height;
}

}  // namespace

std::string render_svg(const Drawing& drawing, const Captions& captions, Legend legend) {
  return SvgPicture(drawing, captions, legend).draw();
}

}  // namespace diagram
