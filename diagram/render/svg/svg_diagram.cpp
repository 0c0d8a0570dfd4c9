#include "svg_diagram.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "address.h"
#include "columns.h"
#include "markup.h"
#include "part_names.h"
#include "svg_picture.h"
#include "svg_writer.h"

namespace diagram {

namespace picture {

int badge_width(const std::string& number) { return width_of(number, kSmall) + 2 * kBadgePad; }

int room_for(const std::string& number) {
  return number.empty() ? 0 : badge_width(number) + kBadgeGap;
}

// The words of text in lines no wider than width pixels in font, broken at
// blanks: every character of the font is a whole number of columns wide.
std::vector<std::string> wrapped(const std::string& text, int width, const Font& font) {
  return wrapped_to(text, static_cast<std::size_t>(std::max(width, 0) / font.advance));
}

// The widest a caption is drawn: as the drawing holds it, or as any step of a
// page shows it.
int widest(const std::string& text, const ByLine& by, const Font& font) {
  int widest = width_of(text, font);
  for (const auto& [line, each] : by.texts) {
    widest = std::max(widest, width_of(each, font));
  }
  return widest;
}

// A caption's lines as one attribute's value, a line feed between two.
std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += (i == 0 ? "" : "\n") + lines[i];
  }
  return text;
}

const char* kind_of(FieldKind kind) {
  switch (kind) {
    case FieldKind::kPadding:
      return "padding";
    case FieldKind::kWord:
      return "word";
    default:
      return "field";
  }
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
  return by.shown.empty() ? Attributes{} : Attributes{{"shown", shown_text(by.shown)}};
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

// The room a box's title leaves its badges, and the gap before them.
int badges_room(const ObjectBox& box) {
  return room_for(box.made) + room_for(box.destroyed) + kPad;
}

// As wide as its fields and its captions, each no wider than `most` when it wraps.
int object_width(const ObjectBox& box, int most) {
  int inner = std::max(
      std::min(widest(box.marked_title, box.title_by_line, kStrong), most) + badges_room(box),
      std::min(widest(box.subtitle_and_life, box.subtitle_by_line, kBody), most));
  for (const Field& field : box.fields) {
    inner =
        std::max(inner, width_of(field.offset + " " + field.label, kBody) + 2 * kPad + kDotRoom);
  }
  return inner + 2 * kPad;
}

void SvgPicture::measure() {
  const int most = room_of(kFlowingColumns * kBody.advance);
  grid_width_ = object_width(drawing_.grid_box, most);
  int row_width = width_of(drawing_.no_rows, kBody);
  for (const Band& band : drawing_.bands) {
    if (const auto* row = std::get_if<RowBand>(&band)) {
      row_width = std::max(row_width, object_width(row->box, most));
      for (const DrawnCell& cell : row->block.cells) {
        element_width_ = std::max(
            {element_width_, width_of(cell.value, kStrong), width_of(cell.address, kSmall)});
      }
    } else {
      row_width = std::max(row_width, width_of(std::get<LeftOutBand>(band).rows, kBody) + 2 * kPad);
    }
  }
  element_width_ += 2 * kPad;
  for (const Field& field : drawing_.row_array_words) {
    row_width = std::max(row_width, width_of(with_offset(field, field.label), kBody) + 2 * kPad +
                                        room_for(drawing_.count_ask) + kPad);
  }
  row_array_width_ =
      2 * kPad +
      std::max({row_width,
                std::min(widest(drawing_.row_array_marked_title, drawing_.row_array_title_by_line,
                                kStrong),
                         most) +
                    room_for(drawing_.row_array_made) + room_for(drawing_.row_array_ask) + kPad,
                std::min(widest(drawing_.row_array_subtitle_and_life,
                                drawing_.row_array_subtitle_by_line, kBody),
                         most),
                std::min(width_of(drawing_.header_note, kBody), most)});
  for (const Band& band : drawing_.bands) {
    if (const auto* row = std::get_if<RowBand>(&band)) {
      block_width_ = std::max(block_width_, word_room(row->block) + elements_box_width(row->block));
    }
  }
  if (flowing()) {
    // One column: the grid above the row array above the blocks, all as wide;
    // the notes beside it.
    grid_width_ = row_array_width_ = std::max({grid_width_, row_array_width_, block_width_});
    row_array_x_ = block_x_ = kMargin;
    block_column_width_ = row_array_width_;
    landing_width_ = kFlowingLandingWidth;
    side_x_ = kMargin + row_array_width_ + kColumnGap;
    content_width_ = side_x_ + landing_width_ - kMargin;
  } else {
    row_array_x_ = kMargin + grid_width_ + kColumnGap;
    block_x_ = row_array_x_ + row_array_width_ + kColumnGap;
    block_column_width_ = landing_width_ = std::max(block_width_, kLandingWidth);
    content_width_ = block_x_ + landing_width_ - row_array_x_;
  }
  block_shape_.arrow_room = flowing() ? kArrowRoom : 0;
  measure_lines();
}

// The lines each caption takes at the widths measured, and the room a row's
// band leaves under its object for the block beside it.
void SvgPicture::measure_lines() {
  grid_shape_ = shape_of(drawing_.grid_box, grid_width_);
  const int row_width = row_array_width_ - 2 * kPad;
  for (const Band& band : drawing_.bands) {
    if (const auto* row = std::get_if<RowBand>(&band)) {
      const ObjectShape shape = shape_of(row->box, row_width);
      row_shape_.title_lines = std::max(row_shape_.title_lines, shape.title_lines);
      row_shape_.subtitle_lines = std::max(row_shape_.subtitle_lines, shape.subtitle_lines);
      if (row->block.address) {
        block_shape_.title_lines =
            std::max(block_shape_.title_lines,
                     lines_needed(row->block.title_and_life, row->block.title_by_line,
                                  block_title_room(row->block), kStrong));
      }
    }
  }
  if (!flowing()) {
    row_shape_.room_below = std::max(0, block_shape_.height(row_shape_) - row_shape_.height());
  }
  const int inner = row_array_width_ - 2 * kPad;
  row_array_shape_.title_lines = lines_needed(
      drawing_.row_array_marked_title, drawing_.row_array_title_by_line,
      inner - room_for(drawing_.row_array_made) - room_for(drawing_.row_array_ask) - kPad, kStrong);
  row_array_shape_.subtitle_lines = lines_needed(drawing_.row_array_subtitle_and_life,
                                                 drawing_.row_array_subtitle_by_line, inner, kBody);
  header_lines_ =
      drawing_.header_note.empty() ? 0 : lines_needed(drawing_.header_note, {}, inner, kBody);
}

ObjectShape SvgPicture::shape_of(const ObjectBox& box, int width) const {
  const int inner = width - 2 * kPad;
  ObjectShape shape;
  shape.title_lines =
      lines_needed(box.marked_title, box.title_by_line, inner - badges_room(box), kStrong);
  shape.subtitle_lines = lines_needed(box.subtitle_and_life, box.subtitle_by_line, inner, kBody);
  return shape;
}

// Where row 0 (or the note that there are none) starts in the row array: under its
// title lines, and the words kept before row 0.
int SvgPicture::row_array_parts_top() const {
  return kGap +
         (row_array_shape_.title_lines + row_array_shape_.subtitle_lines + header_lines_) *
             kBody.line +
         kGap + row_array_words_height();
}

// In columns a block's title runs on to its badge; flowing, it wraps in the
// blocks' column, the badge at its right.
int SvgPicture::block_title_room(const DrawnBlock& block) const {
  return block_column_width_ - room_for(block.made);
}

// Flowing, a caption too long for width in lines as even as the fewest lines
// allow: the narrowest wrapping that takes no more lines.
std::vector<std::string> SvgPicture::lines_of(const std::string& text, int width,
                                              const Font& font) const {
  if (!flowing() || width_of(text, font) <= width) {
    return {text};
  }
  std::vector<std::string> lines = wrapped(text, width, font);
  for (int narrower = width - font.advance; narrower > 0; narrower -= font.advance) {
    std::vector<std::string> fewer = wrapped(text, narrower, font);
    if (fewer.size() > lines.size()) {
      break;
    }
    lines = std::move(fewer);
  }
  return lines;
}

int SvgPicture::lines_needed(const std::string& text, const ByLine& by, int width,
                             const Font& font) const {
  auto lines = static_cast<int>(lines_of(text, width, font).size());
  for (const auto& [line, each] : by.texts) {
    lines = std::max(lines, static_cast<int>(lines_of(each, width, font).size()));
  }
  return lines;
}

// A caption, and how it changes by step, in as many lines as its longest
// step's text takes at width: the page puts each step's lines in the text's
// tspans. Returns the lines it takes.
int SvgPicture::draw_caption(int x, int top, const std::string& text, const ByLine& by, int width,
                             const Font& font, std::string_view extra_class,
                             const Attributes& data) {
  const int slots = lines_needed(text, by, width, font);
  if (slots == 1) {
    svg_.text(x, top, text, font, extra_class, joined(texts_data(by), data));
    return 1;
  }
  const auto lines = [&](const std::string& each) {
    std::vector<std::string> all = lines_of(each, width, font);
    all.resize(static_cast<std::size_t>(slots));
    return all;
  };
  svg_.lines(
      x, top, lines(text), font, extra_class,
      joined(
          texts_data(by, [&lines](const std::string& each) { return joined_lines(lines(each)); }),
          data));
  return slots;
}

int SvgPicture::word_width(const DrawnBlock& block) {
  if (!block.size_word) {
    return 0;
  }
  return 2 * kPad + std::max(width_of(block.size_word->value, kStrong),
                             width_of(block.size_word->cell, kSmall));
}

int SvgPicture::elements_box_width(const DrawnBlock& block) const {
  return std::accumulate(block.cells.begin(), block.cells.end(), 2 * kPad,
                         [this](int sum, const DrawnCell& cell) { return sum + cell_width(cell); });
}

// The picture, in columns or flowing; returns the bottom of the lowest part.
int SvgPicture::draw_picture() { return flowing() ? draw_flowing() : draw_columns(); }

std::string SvgPicture::draw() {
  int bottom = draw_picture();
  if (legend_ == Legend::kUnderPicture) {
    bottom = draw_questions(draw_story(bottom + 2 * kMargin) + 2 * kGap);
  }
  return svg_.document(width_, bottom + kMargin, captions_.svg_title(drawing_.grid_name),
                       drawing_.description, drawing_.at.has_value());
}

// The stack, the row array and the blocks side by side, from one top; the
// landings under the blocks. Returns the bottom of the picture.
int SvgPicture::draw_columns() {
  const int top = draw_top(kMargin);
  svg_.text(kMargin, top, drawing_.stack_heading, kHeading);
  svg_.text(row_array_x_, top, drawing_.heap_heading, kHeading);
  const int columns_top = top + kHeading.line + kGap;
  columns_top_ = columns_top;
  // One after the other: as two arguments of a call, their order would be the compiler's.
  const int stack_bottom = draw_stack(columns_top, columns_top);
  const int rows_bottom = draw_row_array(columns_top);
  const int heap_bottom = draw_grid_landings(
      row_array_x_, draw_rows_landings(block_x_, rows_bottom + 2 * kGap), content_width_);
  return std::max(stack_bottom, heap_bottom);
}

SvgPart SvgPicture::part(int x, int y) {
  svg_.move_origin(x, y);
  const int bottom = draw_picture();
  return {svg_.elements(), width_, bottom + kMargin, columns_top_};
}

// A box of two lines above the picture, the first in bold: where the run
// stopped, or which moment is drawn and what its line did. Flowing, each
// wraps within the picture's width.
int SvgPicture::draw_note(const std::string& kind, int top, const std::string& first,
                          const std::string& second, const Attributes& data) {
  const int inner = room_of(content_width_ - 2 * kPad);
  const int width =
      2 * kPad + std::min(std::max(width_of(first, kStrong), width_of(second, kBody)), inner);
  const int lines =
      lines_needed(first, {}, inner, kStrong) + lines_needed(second, {}, inner, kBody);
  const int height = 2 * kGap + lines * kBody.line;
  svg_.open_box(kind, kMargin, top, width, height, data);
  const int first_lines = draw_caption(kMargin + kPad, top + kGap, first, {}, inner, kStrong);
  draw_caption(kMargin + kPad, top + kGap + first_lines * kBody.line, second, {}, inner, kBody);
  svg_.close_box();
  widen(kMargin + width);
  return top + height + 2 * kGap;
}

// The heading, the key, the moment drawn and where the run stopped; in
// columns the keys to the marks too. Returns the top of the headings of the
// stack and the heap.
int SvgPicture::draw_top(int top) {
  const std::string heading =
      heading_.empty() ? captions_.svg_heading(drawing_.grid_name) : heading_;
  const int width = room_of(content_width_);
  top += draw_caption(kMargin, top, heading, {}, width, kHeading) * kHeading.line;
  widen(kMargin + std::min(width_of(heading, kHeading), width));
  top += 4;
  if (legend_ == Legend::kUnderPicture) {
    const std::string key = captions_.svg_key();
    top += draw_caption(kMargin, top, key, {}, width, kSmall, "small key") * kSmall.line;
    widen(kMargin + std::min(width_of(key, kSmall), width));
  }
  top += 2 * kGap;
  if (!flowing()) {
    // Each key's line starts a gap higher than the top it takes.
    top = draw_keys(kMargin, top - kGap, room_of(content_width_)) + kGap;
  }
  if (drawing_.at) {
    top = draw_note("step", top, without_code_marks(drawing_.at_title), drawing_.at_step,
                    {{"line", std::to_string(*drawing_.at)}});
  }
  if (!drawing_.stop_note.empty()) {
    top = draw_note(
        "note", top, drawing_.stop_note[0], drawing_.stop_note[1],
        joined({{"line", std::to_string(*drawing_.stop_line)}}, shown_data(drawing_.stop_by_line)));
  }
  return top;
}

// The note on elements not yet written and the key to the words on destroyed
// parts, each wrapped within width. Returns the top of what follows.
int SvgPicture::draw_keys(int x, int top, int width) {
  const auto key = [&](const std::string& text, std::string_view extra_class, const ByLine& by) {
    top +=
        draw_caption(x, top, text, {}, width, kSmall, extra_class, shown_data(by)) * kSmall.line +
        kGap;
    widen(x + std::min(width_of(text, kSmall), width));
  };
  if (drawing_.unwritten) {
    key(drawing_.never_written ? captions_.never_written_svg() : captions_.not_yet_written_svg(),
        "small unwritten", drawing_.unwritten_by_line);
  }
  if (!drawing_.marks_note.empty()) {
    key(drawing_.marks_note, {}, drawing_.marks_by_line);
  }
  return top;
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

// A title at the left of a box `width` wide, its badges at the right of its
// first line, and `reserved` pixels before them for a marker.
void SvgPicture::draw_title_line(int x, int top, int width, const std::string& title,
                                 const ByLine& by, const std::string& made,
                                 const std::string& destroyed, int reserved) {
  draw_caption(x + kPad, top, title, by,
               width - 2 * kPad - room_for(made) - room_for(destroyed) - reserved - kPad, kStrong);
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
                             const ObjectShape& shape, const Attributes& data) {
  svg_.open_box(kind, x, top, width, shape.height(),
                joined(data, life_data(object, box.lifetime, box.now, box.part_by_line)),
                touched_class(box.now.touched));
  draw_title_line(x, top + kGap, width, box.marked_title, box.title_by_line, box.made,
                  box.destroyed);
  draw_caption(x + kPad, top + kGap + shape.title_lines * kBody.line, box.subtitle_and_life,
               box.subtitle_by_line, width - 2 * kPad, kBody);
  const int field_x = x + kPad;
  const int field_width = width - 2 * kPad;
  for (std::size_t i = 0; i < box.fields.size(); ++i) {
    const Field& field = box.fields[i];
    const int field_top = top + shape.parts_top() + static_cast<int>(i) * kFieldStep;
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
  svg_.cross(x, top, width, shape.height());
  svg_.close_box();
}

// The grid at top, and the arrow of its arr2 to the row array at
// row_array_top: beside the grid, or under it.
int SvgPicture::draw_stack(int top, int row_array_top) {
  draw_object("grid", part_names::kGrid, drawing_.grid_box, kMargin, top, grid_width_, grid_shape_,
              {{"address", hex(drawing_.grid)},
               {"rows", std::to_string(drawing_.rows)},
               {"size", std::to_string(drawing_.row_size)}});
  // arr2 points to the row array's start: row 0, or the empty array itself.
  if (drawing_.row_array_now.drawn()) {
    const int from = kMargin + grid_width_ - 2 * kPad;
    const int from_y = top + grid_shape_.pointer_middle();
    if (flowing()) {
      // Down the gap beside both, into the right of row 0's title line or of the array's.
      const int right = row_array_x_ + row_array_width_;
      const bool rows = drawing_.rows > 0;
      svg_.elbow(from, from_y, right + kColumnGap / 2, rows ? right - kPad : right,
                 row_array_top + (rows ? row_array_parts_top() : 0) + kGap + kBody.line / 2);
    } else {
      // Across to row 0's title line, past the words kept before it; or to the empty array.
      const bool rows = drawing_.rows > 0;
      const int target = rows ? row_array_x_ + kPad : row_array_x_;
      svg_.arrow(from, from_y, target,
                 rows ? row_array_top + row_array_parts_top() + kGap + kBody.line / 2 : from_y);
    }
  }
  return top + grid_shape_.height();
}

int SvgPicture::draw_row_array(int top) {
  if (!drawing_.row_array_now.drawn()) {
    return top;
  }
  const int parts_top = row_array_parts_top();
  const int height =
      std::accumulate(drawing_.bands.begin(), drawing_.bands.end(),
                      parts_top + kGap + (drawing_.no_rows.empty() ? 0 : kBody.line),
                      [this](int sum, const Band& band) { return sum + band_height(band); });
  const int x = row_array_x_;
  Attributes data{{"address", hex(drawing_.row_array)},
                  {"rows", std::to_string(drawing_.rows)},
                  {"row-size", std::to_string(drawing_.row_size)}};
  data = joined(data, life_data(part_names::kRowArray, drawing_.row_array_lifetime,
                                drawing_.row_array_now, drawing_.row_array_part_by_line));
  data.emplace_back("used-lines", numbers(drawing_.row_array_used));
  svg_.open_box("row-array", x, top, row_array_width_, height, data,
                touched_class(drawing_.row_array_now.touched));
  draw_title_line(x, top + kGap, row_array_width_, drawing_.row_array_marked_title,
                  drawing_.row_array_title_by_line, drawing_.row_array_made, "",
                  room_for(drawing_.row_array_ask));
  draw_ask(x + row_array_width_ - kPad - room_for(drawing_.row_array_made), top + kGap + 1,
           drawing_.row_array_ask);
  const int inner = row_array_width_ - 2 * kPad;
  const int subtitle_top = top + kGap + row_array_shape_.title_lines * kBody.line;
  draw_caption(x + kPad, subtitle_top, drawing_.row_array_subtitle_and_life,
               drawing_.row_array_subtitle_by_line, inner, kBody);
  if (!drawing_.header_note.empty()) {
    draw_caption(x + kPad, subtitle_top + row_array_shape_.subtitle_lines * kBody.line,
                 drawing_.header_note, {}, inner, kBody);
  }
  draw_row_array_words(x + kPad, top + parts_top - row_array_words_height(), inner);
  int band_top = top + parts_top;
  if (!drawing_.no_rows.empty()) {
    svg_.text(x + kPad, band_top, drawing_.no_rows, kBody);
  }
  std::vector<int> tops;
  const int row_width = row_array_width_ - 2 * kPad;
  for (const Band& band : drawing_.bands) {
    tops.push_back(band_top);
    if (const auto* row = std::get_if<RowBand>(&band)) {
      draw_object("row", part_names::row(row->index), row->box, x + kPad, band_top, row_width,
                  row_shape_,
                  {{"index", std::to_string(row->index)},
                   {"address", hex(row->object)},
                   {"size", std::to_string(drawing_.row_size)}});
    } else {
      const auto& left_out = std::get<LeftOutBand>(band);
      svg_.open_box("elided", x + kPad, band_top, row_width, kLeftOutHeight,
                    {{"left-out", std::to_string(left_out.count)}, {"of", "rows"}});
      svg_.text(x + 2 * kPad, band_top + kGap, left_out.rows, kBody);
      svg_.close_box();
    }
    band_top += band_height(band);
  }
  svg_.cross(x, top, row_array_width_, height);
  svg_.close_box();
  widen(x + row_array_width_);
  if (flowing()) {
    return draw_blocks_under(tops, top + height + kGap);
  }
  draw_blocks_beside(tops);
  return top + height;
}

// The blocks beside the row array rather than in it, each in its row's band,
// which starts at band_tops.
void SvgPicture::draw_blocks_beside(const std::vector<int>& band_tops) {
  for (std::size_t i = 0; i < band_tops.size(); ++i) {
    const int band_top = band_tops[i];
    const auto* row = std::get_if<RowBand>(&drawing_.bands[i]);
    if (row == nullptr) {
      draw_left_out_blocks(std::get<LeftOutBand>(drawing_.bands[i]), band_top);
    } else if (!row->block.now.drawn()) {
      draw_no_block(*row, band_top + row_shape_.pointer_middle() - kFieldHeight / 2);
    } else {
      const int pointer = band_top + row_shape_.pointer_middle();
      draw_block(*row, row->block.address ? band_top + block_shape_.top(row_shape_)
                                          : pointer - kFieldHeight / 2);
      // To element 0, over the word the allocator keeps before it: drawn after the block.
      svg_.arrow(row_array_x_ + row_array_width_ - 3 * kPad, pointer,
                 block_x_ + word_room(row->block), pointer, shown_data(row->block.title_by_line));
    }
  }
}

// What C++ and the allocator keep before row 0, each a field at its offset
// from it, in memory's order, from top.
void SvgPicture::draw_row_array_words(int x, int top, int width) {
  for (const Field& field : drawing_.row_array_words) {
    svg_.open_box("word", x, top, width, kFieldHeight,
                  {{"object", field.name == "array-count" ? "array-count" : "size-word-row-array"},
                   {"name", field.name},
                   {"address", hex(field.address)},
                   {"value", field.value}});
    svg_.text(x + kPad, top + 2, with_offset(field, field.label), kBody);
    if (field.name == "array-count") {
      draw_ask(x + width - kPad, top + 3, drawing_.count_ask);
    }
    svg_.close_box();
    top += kFieldStep;
  }
}

void SvgPicture::draw_left_out_blocks(const LeftOutBand& band, int top) {
  const int width = std::max(block_width_, width_of(band.blocks, kBody) + 2 * kPad);
  svg_.open_box("elided", block_x_, top, width, kLeftOutHeight,
                {{"left-out", std::to_string(band.count)}, {"of", "blocks"}});
  svg_.text(block_x_ + kPad, top + kGap, band.blocks, kBody);
  svg_.close_box();
  widen(block_x_ + width);
}

// A block from top, its title above its box; or the box of a block of no
// ints, its title in it (flowing, under the room for the arrow). Returns the
// top of what follows.
int SvgPicture::draw_block(const RowBand& row, int top) {
  const DrawnBlock& block = row.block;
  const Attributes life =
      life_data(part_names::block(row.index), block.lifetime, block.now, block.part_by_line);
  const std::string& title = block.title_and_life;
  if (!block.address) {
    const int width =
        widest(title, block.title_by_line, kStrong) + kPad + room_for(block.made) + 2 * kPad;
    const int field_top = top + (flowing() ? kArrowRoom : 0);
    svg_.open_box("block", block_x_, field_top, width, kFieldHeight,
                  joined({{"row", std::to_string(row.index)}, {"ints", "0"}}, life),
                  touched_class(block.now.touched));
    draw_title_line(block_x_, field_top + 2, width, title, block.title_by_line, block.made, "");
    svg_.cross(block_x_, field_top, width, kFieldHeight);
    svg_.close_box();
    widen(block_x_ + width);
    return field_top + kFieldHeight + kGap;
  }
  // The title above the box, so that the box is as wide as its elements; its
  // badge after it, or flowing at the right of the blocks' column.
  draw_caption(block_x_, top + kGap, title, block.title_by_line, block_title_room(block), kStrong,
               {}, shown_data(block.title_by_line));
  const int badge_x = flowing() ? block_x_ + block_column_width_ - badge_width(block.made)
                                : block_x_ + widest(title, block.title_by_line, kStrong) + kPad;
  draw_badge("made", badge_x, top + kGap + 1, block.made, shown_data(block.title_by_line));
  widen(badge_x + badge_width(block.made));
  if (block.size_word) {
    // Memory's order: the size word, then the block, whose element 0 arr1 points to.
    const BlockWord& word = *block.size_word;
    const int cell_top = top + block_shape_.elements_top();
    svg_.open_box("word", block_x_, cell_top, word_width(block), kElementHeight,
                  joined({{"address", hex(word.address)}, {"value", word.value}},
                         life_data("size-word-" + std::to_string(row.index), block.lifetime,
                                   block.now, block.part_by_line)));
    svg_.text(block_x_ + kPad, cell_top + kGap, word.value, kStrong, "strong value");
    svg_.text(block_x_ + kPad, cell_top + kGap + kBody.line, word.cell, kSmall);
    svg_.cross(block_x_, cell_top, word_width(block), kElementHeight);
    svg_.close_box();
  }
  const int box_x = block_x_ + word_room(block);
  const int box_width = elements_box_width(block);
  const int box_top = top + block_shape_.box_top();
  svg_.open_box("block", box_x, box_top, box_width, kElementHeight + 2 * kGap,
                joined({{"row", std::to_string(row.index)},
                        {"address", hex(*block.address)},
                        {"ints", std::to_string(block.ints)},
                        {"bytes", std::to_string(block.bytes)}},
                       life),
                touched_class(block.now.touched));
  draw_elements(row, box_x + kPad, top + block_shape_.elements_top());
  svg_.cross(box_x, box_top, box_width, kElementHeight + 2 * kGap);
  svg_.close_box();
  widen(box_x + box_width);
  const int box_bottom = top + block_shape_.elements_top() + kElementHeight + kGap;
  draw_next(row, box_bottom + kGap);
  return box_bottom + (row.block.next ? kGap + kNoteHeight : 0) + kGap;
}

// Where a row that never gets a block would have it, no arrow to it (its
// arr1 stays nullptr): a dashed box from top that says why. Returns the top
// of what follows.
int SvgPicture::draw_no_block(const RowBand& row, int top) {
  if (row.no_block.empty()) {
    return top;
  }
  const int width = width_of(row.no_block, kBody) + 2 * kPad;
  svg_.open_box("no-block", block_x_, top, width, kFieldHeight,
                joined({{"row", std::to_string(row.index)}}, shown_data(row.no_block_by_line)));
  svg_.text(block_x_ + kPad, top + 2, row.no_block, kBody);
  svg_.close_box();
  widen(block_x_ + width);
  return top + kFieldHeight + kGap;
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
    data = joined(data, life_data(part_names::cell(row.index, cell.cell.index), row.block.lifetime,
                                  row.block.now, cell.part_by_line));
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
  // Under the block's box, past the word kept before it, and no wider.
  const int x = block_x_ + word_room(row.block);
  const std::vector<std::string> lines =
      wrapped(next.note, block_width_ - word_room(row.block) - 2 * kPad, kSmall);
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
  svg_.open_box("gap", x, top, width,
                4 + static_cast<int>(std::min(lines.size(), std::size_t{kNoteLines})) * kSmall.line,
                joined(data, shown_data(next.by_line)));
  for (std::size_t i = 0; i < lines.size() && i < kNoteLines; ++i) {
    svg_.text(x + kPad, top + 2 + static_cast<int>(i) * kSmall.line, lines[i], kSmall);
  }
  svg_.close_box();
  // Beside the note, which is no wider than its block, and shown with it.
  const int ask_right = x + width + room_for(next.ask);
  draw_ask(ask_right, top + 1, next.ask, shown_data(next.by_line));
  widen(std::max(x + width, ask_right));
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

// In the blocks' column from x, or flowing the notes' column, for each drawn
// row in turn: where each index just past its end and before its start would
// land unchecked. Returns the top of what follows.
int SvgPicture::draw_rows_landings(int x, int top) {
  for (const Band& band : drawing_.bands) {
    if (const auto* row = std::get_if<RowBand>(&band)) {
      top = draw_row_landings(*row, x, top, landing_width_);
    }
  }
  return top;
}

int SvgPicture::draw_row_landings(const RowBand& row, int x, int top, int width) {
  const RowLandingNotes* notes = landings_of(row);
  if (notes == nullptr) {
    return top;
  }
  const std::vector<const LandingNote*> all = all_of(*notes);
  svg_.open_box(
      "landings", x, top, width, landings_height(all, width),
      joined({{"row", std::to_string(row.index)}}, shown_data(drawing_.landings.by_line)));
  draw_landing_list(all, x, top, width, {{"row", std::to_string(row.index)}}, notes->ask);
  svg_.close_box();
  widen(x + width);
  return top + landings_height(all, width) + kGap;
}

// The lines under arr[len] and arr[-1]: the rows left out, and what the checks
// do with every landing drawn.
std::vector<std::string> SvgPicture::grid_landings_after(int width) const {
  std::vector<std::string> after;
  for (const std::string* text : {&drawing_.landings.left_out, &drawing_.landings.rule}) {
    if (!text->empty()) {
      const std::vector<std::string> lines = wrapped(*text, width - 2 * kPad, kSmall);
      after.insert(after.end(), lines.begin(), lines.end());
    }
  }
  return after;
}

std::vector<const LandingNote*> grid_notes(const LandingNotes& landings) {
  std::vector<const LandingNote*> notes;
  std::transform(landings.grid.begin(), landings.grid.end(), std::back_inserter(notes),
                 [](const LandingNote& note) { return &note; });
  return notes;
}

int SvgPicture::grid_landings_height(int width) const {
  if (drawing_.landings.grid.empty()) {
    return 0;
  }
  return landings_height(grid_notes(drawing_.landings), width) +
         static_cast<int>(grid_landings_after(width).size()) * kSmall.line + kGap;
}

// arr[len] and arr[-1], the rows left out, and what the checks do with every
// landing drawn: under the row array and across to the blocks' right, or
// flowing, beside the grid.
int SvgPicture::draw_grid_landings(int x, int top, int width) {
  const LandingNotes& landings = drawing_.landings;
  if (landings.grid.empty()) {
    return top;
  }
  const std::vector<const LandingNote*> notes = grid_notes(landings);
  const std::vector<std::string> after = grid_landings_after(width);
  const int height = grid_landings_height(width);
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

}  // namespace picture

using picture::SvgPicture;

std::string render_svg(const Drawing& drawing, const Captions& captions, Legend legend,
                       Layout layout) {
  return SvgPicture(drawing, captions, legend, layout).draw();
}

SvgPart render_svg_part(const Drawing& drawing, const Captions& captions,
                        const std::string& heading, int x, int y) {
  return SvgPicture(drawing, captions, Legend::kLeftToPage, Layout::kColumns, heading).part(x, y);
}

}  // namespace diagram
