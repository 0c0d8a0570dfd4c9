#include "drawing.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "address.h"
#include "code.h"

namespace diagram {

namespace {

constexpr std::size_t kFewestAddressDigits = 4;
constexpr unsigned kBitsPerHexDigit = 4;

// Enough trailing hex digits that every drawn element's address keeps its
// order: all of them agree on the digits above.
std::size_t address_digits_of(const Run& run) {
  Address lowest = ~Address{0};
  Address highest = 0;
  for (const Row& row : run.drawn_rows) {
    for (const Cell& cell : row.cells) {
      lowest = std::min(lowest, cell.address);
      highest = std::max(highest, cell.address);
    }
  }
  std::size_t digits = 0;
  for (Address differ = lowest > highest ? 0 : lowest ^ highest; differ != 0;
       differ >>= kBitsPerHexDigit) {
    ++digits;
  }
  return std::max(digits, kFewestAddressDigits);
}

std::string tail_of(Address address, std::size_t digits) {
  const std::string all = hex(address);
  return all.size() > digits ? all.substr(all.size() - digits) : all;
}

Field field_of(FieldKind kind, std::string name, std::string offset, std::string label) {
  Field field;
  field.kind = kind;
  field.name = std::move(name);
  field.offset = std::move(offset);
  field.label = std::move(label);
  return field;
}

// A pointer and an int, padded: the grid and every row object alike.
ObjectBox object_box(const Run& run, const Captions& words, const std::string& title,
                     std::string_view pointer, std::optional<Address> value, std::int64_t len) {
  const std::uint64_t pointer_size = run.pointer_size();
  ObjectBox box;
  box.title = title;
  box.size = words.object_size(run.row_size);
  box.subtitle = words.object_subtitle(run.row_size, run.padding());
  box.fields.push_back(field_of(FieldKind::kPointer, std::string(pointer), "+0",
                                words.pointer_field(pointer, value)));
  box.fields.push_back(field_of(FieldKind::kInt, "len", "+" + std::to_string(pointer_size),
                                Captions::int_field("len", len)));
  if (run.padding() == 0) {
    box.fields.push_back(field_of(FieldKind::kNoPadding, "none", "", words.no_padding()));
  } else {
    box.fields.push_back(field_of(FieldKind::kPadding, "padding",
                                  "+" + std::to_string(pointer_size + kIntSize),
                                  words.padding_field(run.padding())));
  }
  return box;
}

std::vector<DrawnCell> cells_of(const Run& run, const Row& row, const Captions& words,
                                std::size_t digits) {
  std::vector<DrawnCell> cells;
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    const Cell& cell = row.cells[i];
    if (i > 0 && cell.index != row.cells[i - 1].index + 1) {
      const std::int64_t left_out = cell.index - row.cells[i - 1].index - 1;
      const std::string more = words.elements_left_out(left_out);
      DrawnCell& gap = cells.emplace_back();
      gap.left_out = left_out;
      gap.value = "...";
      gap.address = more;
      gap.address_tail = more;
    }
    DrawnCell& drawn = cells.emplace_back();
    drawn.cell = cell;
    drawn.line = cell_line(run, row.index, cell.index);
    if (run.read_back && row.index == 1 && cell.index == 1) {
      drawn.used = {run.read_back->printf_line, run.read_back->cout_line};
    }
    drawn.value = std::to_string(cell.value);
    drawn.address = hex(cell.address);
    drawn.address_tail = tail_of(cell.address, digits);
  }
  return cells;
}

// The next row's block, when it is drawn too: the run's blocks hold every row's.
std::optional<NextBlock> next_block(const Run& run, const Captions& words,
                                    const std::optional<GlibcChunks>& glibc, const Row& row,
                                    const Row* next) {
  if (next == nullptr || next->index != row.index + 1 || !row.block || !next->block) {
    return std::nullopt;
  }
  const Address here = *row.block;
  const Address there = *next->block;
  NextBlock note;
  note.to_row = next->index;
  note.lower = there < here;
  note.int_bytes = run.block_size();
  if (note.lower) {
    note.distance = here - there;
    note.note = words.next_block_before(note.distance);
  } else {
    note.distance = there - here;
    note.allocator_bytes = note.distance - note.int_bytes;
    note.note = glibc ? words.next_block_in_chunks(note.distance, note.int_bytes, glibc->word)
                      : words.next_block_after(note.distance, note.int_bytes);
  }
  return note;
}

RowBand row_band(const Run& run, const Captions& words, const std::optional<GlibcChunks>& glibc,
                 const Row& row, const Row* next, std::size_t digits) {
  RowBand band;
  band.index = row.index;
  band.object = row.object;
  band.box = object_box(run, words, Captions::row_title(row.index, row.object), "arr1", row.block,
                        run.cols);
  band.box.lifetime = row_object_lifetime(run, row.index);
  // Array1D() holds nullptr and 0; Setlen sets both on the block's line.
  const LineNumber set_line = block_lifetime(run, row.index).made;
  band.box.fields[0].set_line = set_line;
  band.box.fields[0].unset_label = Captions::null_pointer_field("arr1");
  band.box.fields[1].set_line = set_line;
  band.box.fields[1].unset_label = Captions::int_field("len", 0);
  if (band.box.lifetime.destroyed) {
    band.box.destroyed = std::to_string(row_destroyed(run, row.index));
  }
  if (run.failed && row.index >= run.failed->row) {
    band.no_block = words.no_block(row.index, run.failed->row);
  }
  DrawnBlock& block = band.block;
  block.lifetime = block_lifetime(run, row.index);
  block.address = row.block;
  block.ints = run.cols;
  block.bytes = run.block_size();
  block.made = std::to_string(block_made(row.index));
  block.title = row.block ? words.block_title(row.index, *row.block, run.cols, run.block_size())
                          : words.zero_length_block();
  block.cells = cells_of(run, row, words, digits);
  block.next = next_block(run, words, glibc, row, next);
  if (glibc && row.block) {
    const std::uint64_t value = glibc_size_word(glibc->block_chunk);
    block.size_word = BlockWord{*row.block - glibc->word, "0x" + hex(value),
                                words.block_size_word(value), words.size_word_cell()};
  }
  return band;
}

void add_bands(const Run& run, const Captions& words, const std::optional<GlibcChunks>& glibc,
               Drawing& drawing) {
  const std::vector<Row>& rows = run.drawn_rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && rows[i].index != rows[i - 1].index + 1) {
      const std::int64_t first = rows[i - 1].index + 1;
      const std::int64_t last = rows[i].index - 1;
      const std::int64_t count = last - first + 1;
      const std::int64_t with_blocks = run.rows_with_blocks();
      drawing.bands.emplace_back(
          LeftOutBand{count, words.rows_left_out(first, last, count),
                      last < with_blocks ? words.blocks_left_out(first, last, count)
                                         : words.blocks_left_out_failed(first, last, with_blocks)});
    }
    const Row* next = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
    drawing.bands.emplace_back(row_band(run, words, glibc, rows[i], next, drawing.address_digits));
  }
}

// The title, the key and the notes above the picture.
void add_captions(const Run& run, const Captions& words, Drawing& drawing) {
  drawing.grid_name = words.grid_named(run);
  drawing.description = words.description(run);
  drawing.stack_heading = words.stack();
  drawing.heap_heading = words.heap();
}

void add_grid(const Run& run, const Captions& words, Drawing& drawing) {
  ObjectBox& grid = drawing.grid_box;
  grid = object_box(run, words, Captions::grid_title(run.grid), "arr2", run.row_array, run.rows);
  grid.subtitle = words.grid_subtitle(run.row_size, run.padding());
  grid.made = std::to_string(kGridMade);
  grid.lifetime = grid_lifetime(run);
  if (!run.stopped() && !run.failed) {
    grid.destroyed = std::to_string(kGridDestroyed);
  }
}

// A word before row 0, at its offset from it.
Field word_field(std::string name, std::uint64_t before, std::string label, Address address,
                 std::string value) {
  Field field =
      field_of(FieldKind::kWord, std::move(name), "-" + std::to_string(before), std::move(label));
  field.owns = false;
  field.address = address;
  field.value = std::move(value);
  return field;
}

void add_row_array(const Run& run, const Captions& words, const std::optional<GlibcChunks>& glibc,
                   Drawing& drawing) {
  drawing.row_array_title = words.row_array_title(run.row_array);
  const std::uint64_t count = run.count_size();
  if (glibc) {
    const std::uint64_t value = glibc_size_word(glibc->row_array_chunk);
    drawing.row_array_words.push_back(
        word_field("size-word", count + glibc->word, words.size_word_field(value),
                   run.row_array - count - glibc->word, "0x" + hex(value)));
  }
  drawing.row_array_words.push_back(word_field("array-count", count,
                                               words.array_count_field(run.rows),
                                               run.row_array - count, std::to_string(run.rows)));
  drawing.row_array_subtitle = words.row_array_subtitle(run.rows, run.row_size);
  drawing.row_array_made = std::to_string(kRowArrayMade);
  drawing.row_array_lifetime = row_array_lifetime(run);
  if (run.rows < 2) {
    drawing.header_note =
        words.header_past_end(run.rows, run.row_array, run.row_address(1), run.row_array_line);
  }
  if (run.rows == 0) {
    drawing.no_rows = words.no_row_objects();
  }
}

// The moment a drawing shows: right after one line, or the end of the run;
// the lines whose doing it marks: that line's, or those of the page's step
// that ends with it.
class Moment {
 public:
  Moment(const Run& run, std::optional<Steps> step)
      : step_(step),
        line_(step ? step->last : last_line(run)),
        stop_(run.stop_line),
        unwinding_(unwinding_line(run)) {}

  [[nodiscard]] Now now(const Lifetime& life, const std::vector<LineNumber>& used = {}) const {
    const bool touched =
        is(life.made) || (life.destroyed && is(*life.destroyed)) ||
        (life.ending && is(*life.ending)) || (life.unfinished && is(*life.unfinished)) ||
        std::any_of(used.begin(), used.end(), [this](LineNumber line) { return is(line); });
    return {life.after(line_), touched};
  }
  // Its life as far as the moment shows it: no destruction yet to come.
  [[nodiscard]] std::string life(const Captions& words, const Lifetime& life) const {
    if (life.after(line_) == State::kNeverFinished) {
      return words.unfinished_life(life.made);
    }
    const bool destroyed = life.after(line_) == State::kDestroyed;
    return words.life(life.made, destroyed ? life.destroyed : std::nullopt, stopped());
  }
  [[nodiscard]] bool stopped() const { return stop_ && line_ >= *stop_; }
  // Whether the grid's failed constructor has begun to unwind by the moment.
  [[nodiscard]] bool unwound() const { return unwinding_ && line_ >= *unwinding_; }
  // The word for a part destroyed or being destroyed at the moment, beside the
  // SVG's cross; the whole run's drawing shows every life whole.
  [[nodiscard]] std::string mark(const Captions& words, const Now& now) const {
    return step_ ? words.state_mark(now.state) : std::string();
  }
  [[nodiscard]] bool written(LineNumber line) const { return line_ >= line; }
  // Whether the moment marks what line did.
  [[nodiscard]] bool is(LineNumber line) const {
    return step_ && line >= step_->first && line <= step_->last;
  }

 private:
  std::optional<Steps> step_;
  LineNumber line_;
  std::optional<LineNumber> stop_;
  std::optional<LineNumber> unwinding_;
};

// The distance to the next row's block is told only once both blocks are made.
void drop_notes_on_blocks_not_made(Drawing& drawing) {
  for (Band& band : drawing.bands) {
    auto* row = std::get_if<RowBand>(&band);
    if (row == nullptr || !row->block.next) {
      continue;
    }
    const std::int64_t to = row->block.next->to_row;
    const bool next_made =
        std::any_of(drawing.bands.begin(), drawing.bands.end(), [to](const Band& other) {
          const auto* next = std::get_if<RowBand>(&other);
          return next != nullptr && next->index == to && next->block.now.drawn();
        });
    if (!next_made || !row->block.now.drawn()) {
      row->block.next.reset();
    }
  }
}

std::string with_mark(const std::string& title, const std::string& mark) {
  return mark.empty() ? title : title + " " + mark;
}

// The lines that set an object's fields after its making: a row's Setlen.
std::vector<LineNumber> set_lines(const ObjectBox& box) {
  std::vector<LineNumber> lines;
  for (const Field& field : box.fields) {
    if (field.set_line > 0) {
      lines.push_back(field.set_line);
    }
  }
  return lines;
}

// The grid or a row object as the moment finds it, each field as it holds
// then; touched too by the line that sets its fields.
void mark_object(const Captions& words, const Moment& moment, ObjectBox& box) {
  box.now = moment.now(box.lifetime, set_lines(box));
  box.marked_title = with_mark(box.title, moment.mark(words, box.now));
  for (Field& field : box.fields) {
    if (!moment.written(field.set_line)) {
      field.label = field.unset_label;
      field.owns = false;
    }
  }
  box.life = moment.life(words, box.lifetime);
  box.size_and_life = Captions::with_life(box.size, box.life);
  box.subtitle_and_life = Captions::with_life(box.subtitle, box.life);
}

// A drawn row's object, block and elements as the moment finds them. What
// the key must say: whether a title is marked, whether an element is unwritten.
struct RowMarks {
  bool marked = false;
  bool unwritten = false;
};
RowMarks mark_row(const Captions& words, const Moment& moment, RowBand& row) {
  mark_object(words, moment, row.box);
  if (!moment.unwound()) {
    row.no_block.clear();
  }
  DrawnBlock& block = row.block;
  block.now = moment.now(block.lifetime);
  block.life = moment.life(words, block.lifetime);
  block.mark = moment.mark(words, block.now);
  block.title_and_life = with_mark(Captions::with_life(block.title, block.life), block.mark);
  RowMarks marks{row.box.marked_title != row.box.title || !block.mark.empty(), false};
  for (DrawnCell& cell : block.cells) {
    if (cell.left_out > 0) {
      continue;
    }
    cell.written = moment.written(cell.line);
    // Made and destroyed with their block; written and read back on lines of their own.
    cell.touched = block.now.touched || moment.is(cell.line) ||
                   std::any_of(cell.used.begin(), cell.used.end(),
                               [&moment](LineNumber line) { return moment.is(line); });
    cell.value = cell.written ? cell.value : "0";
    marks.unwritten = marks.unwritten || (!cell.written && block.now.drawn());
  }
  return marks;
}

// The notes above the picture: the key to the marks drawn, and where the
// run stopped or ran out of memory, once the moment is there.
void add_moment_notes(const Run& run, const Captions& words, const Moment& moment, bool marked,
                      Drawing& drawing) {
  const bool unfinished = drawing.grid_box.now.state == State::kNeverFinished;
  drawing.marks_note = !marked      ? ""
                       : unfinished ? words.state_marks_key_unfinished()
                                    : words.state_marks_key();
  if (moment.stopped()) {
    drawing.stop_note = {words.stop_first(*run.stop_line, words.grid_named(run.rows, run.cols)),
                         words.stop_second()};
  }
  if (moment.unwound()) {
    drawing.stop_note = {words.failed_first(*unwinding_line(run) - 1, run.failed->row),
                         words.failed_second()};
  }
}

// Every drawn part as the moment finds it.
void mark_moment(const Run& run, const Captions& words, const Moment& moment, Drawing& drawing) {
  mark_object(words, moment, drawing.grid_box);
  drawing.row_array_used = {run.row_array_line, run.row_array_line + 1};
  drawing.row_array_now = moment.now(drawing.row_array_lifetime, drawing.row_array_used);
  drawing.row_array_life = moment.life(words, drawing.row_array_lifetime);
  drawing.row_array_marked_title =
      with_mark(drawing.row_array_title, moment.mark(words, drawing.row_array_now));
  bool marked = drawing.grid_box.marked_title != drawing.grid_box.title ||
                drawing.row_array_marked_title != drawing.row_array_title;
  drawing.row_array_subtitle_and_life =
      Captions::with_life(drawing.row_array_subtitle, drawing.row_array_life);
  bool unwritten = false;
  for (Band& band : drawing.bands) {
    if (auto* row = std::get_if<RowBand>(&band)) {
      const RowMarks marks = mark_row(words, moment, *row);
      marked = marked || marks.marked;
      unwritten = unwritten || marks.unwritten;
    }
  }
  drawing.unwritten = unwritten;
  drawing.never_written = run.failed.has_value();
  add_moment_notes(run, words, moment, marked, drawing);
  drop_notes_on_blocks_not_made(drawing);
}

std::vector<LandingNote> notes_of(const std::vector<Landing>& landings, std::int64_t row,
                                  const Run& run, const Captions& words) {
  std::vector<LandingNote> notes;
  notes.reserve(landings.size());
  std::transform(landings.begin(), landings.end(), std::back_inserter(notes),
                 [&](const Landing& landing) {
                   return LandingNote{landing, words.row_landing(row, landing, run)};
                 });
  return notes;
}

// The stretch that tells most about a row: the first past its end that
// reaches an object, else the first before its start that does. A walk ends
// on what it reaches, so that stretch is its last; a walk is never empty.
const LandingNote& telling(const RowLandingNotes& notes) {
  if (notes.past_end.back().landing.reaches_object() ||
      !notes.before_start.back().landing.reaches_object()) {
    return notes.past_end.back();
  }
  return notes.before_start.back();
}

// The stretch's first index alone, worded.
std::string first_only(const LandingNote& note, std::int64_t row, const Run& run,
                       const Captions& words) {
  Landing first = note.landing;
  first.last = first.first;
  first.cut = false;
  return words.row_landing(row, first, run);
}

// The text form's line for a row, longest first. Each answers arr[k][len],
// the index a learner tries first, and the telling stretch when it is another
// and there is room: every stretch past the end; the first and the telling
// one; their first indices; the two in brief; then the first alone, at
// length, by its first index, in brief.
std::vector<std::string> one_line_of(const RowLandingNotes& notes, const Run& run,
                                     const Captions& words) {
  const std::string heading = words.landing_heading() + " ";
  const std::string separator = words.note_separator();
  std::string all;
  for (const LandingNote& note : notes.past_end) {
    all += (all.empty() ? "" : separator) + note.text;
  }
  const LandingNote& front = notes.past_end.front();
  const LandingNote& most = telling(notes);
  const bool other = &most != &front;
  const auto and_most = [&](const std::string& first, const std::string& then) {
    return other ? first + separator + then : first;
  };
  const std::string front_first = first_only(front, notes.row, run, words);
  const std::string front_brief = words.row_landing_briefly(notes.row, front.landing);
  const std::string most_brief = words.row_landing_briefly(notes.row, most.landing);
  return {heading + all,
          heading + and_most(front.text, most.text),
          and_most(front.text, most.text),
          heading + and_most(front_first, first_only(most, notes.row, run, words)),
          and_most(front_first, first_only(most, notes.row, run, words)),
          and_most(front_brief, most_brief),
          heading + front.text,
          front.text,
          front_first,
          front_brief};
}

// The largest power of two, up to 64, that every block address is a multiple of.
std::uint64_t block_alignment(const Run& run) {
  constexpr std::uint64_t kLargest = 64;
  std::uint64_t alignment = kLargest;
  for (const Address block : run.blocks) {
    while (alignment > 1 && block % alignment != 0) {
      alignment /= 2;
    }
  }
  return alignment;
}

// Row 0's band, which every grid with rows draws.
RowBand* first_row(Drawing& drawing) {
  auto* const row = drawing.bands.empty() ? nullptr : std::get_if<RowBand>(&drawing.bands.front());
  return row != nullptr && row->index == 0 ? row : nullptr;
}

// Each question gets the next marker, which the part it is about carries
// where that part is drawn at this moment; a question whose part is not
// drawn is not listed, but keeps its marker from the others.
void add_questions(const Run& run, const std::vector<RowLandings>& landings,
                   const std::optional<GlibcChunks>& glibc, const Captions& words,
                   Drawing& drawing) {
  if (run.rows == 0) {
    return;
  }
  std::size_t asked = 0;
  const auto ask = [&drawing, &asked](std::string* part, std::string question, std::string answer) {
    const std::string marker = "?" + std::to_string(++asked);
    if (part != nullptr) {
      *part = marker;
      drawing.questions.push_back({marker, std::move(question), std::move(answer), {}});
    }
  };
  ask(&drawing.row_array_ask, words.why_row_size(run.row_size),
      words.row_size_answer(run.pointer_size(), run.padding(), run.row_array + run.row_size));
  ask(&drawing.count_ask, words.why_count(run.rows),
      words.count_answer(run.rows, run.count_size(), run.row_array_bytes(), run.row_array));
  RowBand* const row = first_row(drawing);
  if (run.blocks.size() >= 2 && run.blocks[1] > run.blocks[0] + run.block_size() && run.cols > 0) {
    const std::uint64_t distance = run.blocks[1] - run.blocks[0];
    ask(row != nullptr && row->block.next ? &row->block.next->ask : nullptr,
        words.why_bytes_between(distance - run.block_size()),
        glibc ? words.glibc_chunk_answer(glibc->block_chunk, glibc->word, run.block_size())
              : words.bytes_between_answer(distance, run.block_size(), block_alignment(run)));
  }
  if (!landings.empty() && landings.front().row == 0 && !landings.front().past_end.empty()) {
    std::vector<RowLandingNotes>& notes = drawing.landings.rows;
    ask(!notes.empty() && notes.front().row == 0 ? &notes.front().ask : nullptr,
        words.what_unchecked_does(run.cols), words.unchecked_answer(landings.front().past_end));
  }
}

void add_landings(const Run& run, const MemoryMap& map, const std::vector<RowLandings>& landings,
                  const Captions& words, Drawing& drawing) {
  LandingNotes& notes = drawing.landings;
  notes.heading = words.landing_heading();
  for (const RowLandings& row : landings) {
    RowLandingNotes& each = notes.rows.emplace_back();
    each.row = row.row;
    each.past_end = notes_of(row.past_end, row.row, run, words);
    each.before_start = notes_of(row.before_start, row.row, run, words);
    each.one_line = one_line_of(each, run, words);
  }
  const GridLandings grid = grid_landings(run, map);
  for (const Landing& landing : {grid.past_end, grid.before_start}) {
    notes.grid.push_back({landing, words.grid_landing(landing, run)});
  }
  const Shown shown(run.rows);
  if (shown.elided()) {
    notes.left_out = words.landings_left_out(shown.left_out());
  }
  notes.rule = words.landing_rule();
  const std::string separator = words.note_separator();
  notes.text_key = notes.heading + " " + notes.grid[0].text + separator + notes.grid[1].text +
                   separator + words.row_landings_below() +
                   (notes.left_out.empty() ? "" : separator + notes.left_out) + ". " + notes.rule;
}

}  // namespace

// Where wrong indices land is told of a layout that stands whole: never of a
// grid whose construction failed.
Drawer::Drawer(const Run& run, const Captions& words)
    : run_(run),
      words_(words),
      map_(run),
      landings_(run.failed ? std::vector<RowLandings>() : row_landings(run, map_)) {}

Drawing Drawer::at(std::optional<Steps> step) const {
  const Run& run = run_;
  const Captions& words = words_;
  const std::optional<LineNumber> at = step ? std::optional<LineNumber>(step->last) : std::nullopt;
  Drawing drawing;
  drawing.grid = run.grid;
  drawing.row_array = run.row_array;
  drawing.rows = run.rows;
  drawing.row_size = run.row_size;
  drawing.stop_line = run.stop_line ? run.stop_line : unwinding_line(run);
  drawing.address_digits = address_digits_of(run);
  add_captions(run, words, drawing);
  add_grid(run, words, drawing);
  add_row_array(run, words, map_.glibc(), drawing);
  add_bands(run, words, map_.glibc(), drawing);
  drawing.story = story_of(run, words);
  drawing.at = at;
  if (at) {
    const LineSource source = source_of_line(run, *at);
    // A print helper's line is its caller's doing too (Setlen's storage line, say).
    const std::string caller =
        source.calls.size() >= 2 ? source.calls[source.calls.size() - 2] : std::string();
    drawing.at_title =
        words.after_line(*at, last_line(run)) + ", " +
        words.written_by(source.writers.front().function, written_at(source), caller);
    drawing.at_step = words.step(run, *at);
  }
  mark_moment(run, words, Moment(run, step), drawing);
  // Where wrong indices land is a fact of the whole layout: told while it stands.
  if ((!at && !run.failed) || (at && layout_lifetime(run).after(*at) == State::kAlive)) {
    add_landings(run, map_, landings_, words, drawing);
  }
  add_questions(run, landings_, map_.glibc(), words, drawing);
  return drawing;
}

Drawing drawing_of(const Run& run, const Captions& words, std::optional<LineNumber> at) {
  return Drawer(run, words).at(at ? std::optional<Steps>(Steps{*at, *at}) : std::nullopt);
}

}  // namespace diagram
