#ifndef ARRAY2D_DEMO_DIAGRAM_DRAWING_H
#define ARRAY2D_DEMO_DIAGRAM_DRAWING_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "captions.h"
#include "landing.h"
#include "run.h"
#include "story.h"
#include "timeline.h"

namespace diagram {

// What both forms of the diagram draw, decided once from a run: which rows
// and elements are shown and where the gaps are, every caption in the chosen
// language, and every number a box is marked with. The SVG and text writers
// only lay out and write what it holds; neither decides what is shown nor
// words a caption of its own. Each drawn part keeps the transcript lines of
// its making and destroying, so that a drawing of the state at any line can
// be built on it.

// How a thing drawn for a page that steps through the run changes: from the
// last line of each step on which it changes, what it is from then on, the
// first step's always given. Empty in a drawing of one moment.
template <typename Value>
using Changes = std::vector<std::pair<LineNumber, Value>>;

// Keeps what a step shows only where it differs from the step before.
template <typename Value>
void note_change(Changes<Value>& changes, LineNumber line, const Value& value) {
  if (changes.empty() || changes.back().second != value) {
    changes.emplace_back(line, value);
  }
}

// A caption or a note as the steps go by: what it reads (texts) and whether
// it is drawn (shown). Empty where it never changes.
struct ByLine {
  Changes<std::string> texts;
  Changes<bool> shown;
};

// "1:0 5:1", "2:alive 18:being-destroyed": changes as the page's data
// attributes write them, each value from a line on.
template <typename Value, typename Named>
std::string changes_text(const Changes<Value>& changes, Named named) {
  std::string all;
  for (const auto& [line, value] : changes) {
    all += (all.empty() ? "" : " ") + std::to_string(line) + ":" + named(value);
  }
  return all;
}

// Whether a part is drawn, as those attributes write it: "1:0 5:1".
inline std::string shown_text(const Changes<bool>& shown) {
  return changes_text(shown, [](bool drawn) { return std::string(drawn ? "1" : "0"); });
}

// A part (the grid, the row array, a row object, a block, an element) as the
// steps go by: its state after each, and the steps, by their last line, that
// made, used or destroyed it.
struct PartByLine {
  Changes<State> states;
  std::vector<LineNumber> touched;
};

// One field of an object: where it lies in the object and what it holds.
// kWord: a word C++ or the allocator keeps before an allocation, drawn
// before the object it belongs to (new[]'s count, glibc's size word).
enum class FieldKind { kPointer, kInt, kPadding, kNoPadding, kWord };
struct Field {
  FieldKind kind = FieldKind::kInt;
  std::string name;    // arr2, arr1, len, padding, none
  std::string offset;  // "+8"; empty for no padding
  std::string label;   // "len = 4", as the run left it
  // A row's arr1 and len hold nullptr and 0 until Setlen sets them on
  // set_line; before it the field reads unset_label. 0 when always set.
  LineNumber set_line = 0;
  std::string unset_label;
  bool owns = true;  // a pointer to what it owns, drawn with its arrow; not nullptr
  ByLine by_line;    // label, and whether the dot of what it owns is drawn
  // kWord: where it lies and what it holds, as data for scripts and tests.
  Address address = 0;
  std::string value;
};

// A word kept just before a block: glibc's size word, in the layout's chunks.
struct BlockWord {
  Address address = 0;
  std::string value;  // "0x21"
  std::string label;  // as the text form writes it
  std::string cell;   // the SVG's name for it
};

// How a part is drawn at the moment the drawing shows: its state then, and
// whether that moment's line (or a line of the step that ends there) made,
// set, printed, read or destroyed it. Parts not yet made are not drawn at all.
struct Now {
  State state = State::kAlive;
  bool touched = false;

  [[nodiscard]] bool drawn() const { return state != State::kNotMade; }
};

// The grid or a row object: its title, its size, its fields and its marks.
struct ObjectBox {
  Lifetime lifetime;  // a part with no line of its own takes the line after which it happened
  Now now;
  std::string life;  // its making and destroying in words
  std::string title;
  std::string marked_title;       // the title, and a word when destroyed at the moment drawn
  std::string size;               // "16 bytes:"
  std::string subtitle;           // "16 bytes: a pointer, an int, padding"
  std::string size_and_life;      // the size and its life, as the text form writes it
  std::string subtitle_and_life;  // the subtitle and its life, as the SVG writes it
  std::vector<Field> fields;
  std::string made;         // the step that made it, or empty when not marked
  std::string destroyed;    // the step that destroyed it, or empty
  ByLine title_by_line;     // marked_title
  ByLine subtitle_by_line;  // subtitle_and_life
  PartByLine part_by_line;
};

// An element as drawn, or the elements left out at its place (left_out > 0).
struct DrawnCell {
  std::int64_t left_out = 0;
  Cell cell;
  LineNumber line = 0;           // its cell line, which writes it
  std::vector<LineNumber> used;  // the lines that read it back
  std::string value;             // "5", or "..."
  std::string address;           // every hex digit, or "995 more"
  std::string address_tail;      // the last digits, as many as tell every drawn element apart
  bool written = true;   // by the moment drawn; before its line it holds the 0 Setlen put there
  bool touched = false;  // its line is the moment drawn, or a read-back of it
  ByLine value_by_line;  // value
  Changes<bool> written_by_line;
  PartByLine part_by_line;  // the block's states, and its own touches
};

// How far a block lies from the next row's, when both are drawn.
struct NextBlock {
  std::int64_t to_row = 0;
  bool lower = false;  // the next block starts before this one
  std::uint64_t distance = 0;
  std::uint64_t int_bytes = 0;
  std::uint64_t allocator_bytes = 0;  // when it lies after this one
  std::string note;
  std::string ask;  // the marker of the question about these bytes, or empty
  ByLine by_line;
};

// A row's block: its elements, or a note that it holds none.
struct DrawnBlock {
  Lifetime lifetime;
  Now now;
  std::string life;
  std::optional<Address> address;  // none for a zero-length block
  std::int64_t ints = 0;
  std::uint64_t bytes = 0;
  std::string title;           // or, for a zero-length block, what it is
  std::string title_and_life;  // the title, its life and its mark
  std::string mark;            // the word when destroyed at the moment drawn, or empty
  std::string made;
  std::vector<DrawnCell> cells;
  std::optional<NextBlock> next;
  std::optional<BlockWord> size_word;
  ByLine title_by_line;  // title_and_life; and whether the title and the arrow to it are drawn
  PartByLine part_by_line;
};

// A drawn row: its object in the row array and its block beside it. A row
// that never gets a block (its Setlen ran out of memory, or never ran) has
// instead a note that says why, where the block would be, from the moment
// the grid's constructor unwinds; empty before it.
struct RowBand {
  std::int64_t index = 0;
  Address object = 0;
  ObjectBox box;
  DrawnBlock block;
  std::string no_block;
  ByLine no_block_by_line;  // whether the note is drawn
};

// The rows left out between two drawn ones, with their blocks.
struct LeftOutBand {
  std::int64_t count = 0;
  std::string rows;
  std::string blocks;
};

using Band = std::variant<RowBand, LeftOutBand>;

// One stretch of indices that the checks refuse, and what it would address in
// this run unchecked, worded.
struct LandingNote {
  Landing landing;
  std::string text;
};

// Where the indices just outside one drawn row would land. one_line holds the
// text form's line in ever shorter wordings: the first that fits is written.
struct RowLandingNotes {
  std::int64_t row = 0;
  std::vector<LandingNote> past_end;
  std::vector<LandingNote> before_start;
  std::vector<std::string> one_line;
  std::string ask;  // the marker of the question about an unchecked arr[row][len], or empty
};

// Every landing the diagram states, and what the checks make of them all.
struct LandingNotes {
  std::string heading;
  std::vector<RowLandingNotes> rows;  // each drawn row with a block, in order
  std::vector<LandingNote> grid;      // arr[len], then arr[-1]
  std::string left_out;               // the rows left out, counted; or empty
  std::string rule;
  std::string text_key;  // all of the grid's, for the text form's top
  ByLine by_line;        // told only while the whole layout stands
};

// A learner's question about the layout and the run's own answer, told only
// as far as its addresses show it.
// Its marker ("?1") stands both before it and on the part it is about, so
// that the picture points to the answer where the part is drawn; a moment
// lists it only when it draws that part, and the marker names the same
// question at every moment.
struct Question {
  std::string marker;
  std::string asked;
  std::string answer;
  ByLine by_line;  // whether it is listed
};

struct Drawing {
  // The run's own numbers, which the SVG also states as data.
  Address grid = 0;
  Address row_array = 0;
  std::int64_t rows = 0;
  std::uint64_t row_size = 0;
  std::optional<LineNumber>
      stop_line;  // where the stop note applies from: the stop, or the unwinding

  std::string grid_name;  // "2x4 grid", as titles name it
  std::string description;
  // Empty unless the moment drawn is the stop or after it, or the unwinding of a
  // grid whose Setlen ran out of memory.
  std::vector<std::string> stop_note;
  std::string stack_heading;
  std::string heap_heading;

  // The moment drawn: right after this line, or the end of the run; what that
  // line did, in words; and the note on cells not yet written.
  std::optional<LineNumber> at;
  std::string at_title;
  std::string at_step;
  bool unwritten = false;      // a drawn element is not yet written, which the key must say
  bool never_written = false;  // and no line ever writes it: the grid was never finished
  std::string marks_note;      // the key to the words on destroyed parts, when one is drawn
  ByLine unwritten_by_line;
  ByLine marks_by_line;
  ByLine stop_by_line;

  ObjectBox grid_box;
  Lifetime row_array_lifetime;
  Now row_array_now;
  std::string row_array_life;
  std::vector<LineNumber> row_array_used;  // its two lines, which print its row addresses
  std::string row_array_title;
  std::string row_array_marked_title;  // with the word when destroyed at the moment drawn
  std::string row_array_subtitle;
  std::string row_array_subtitle_and_life;  // the subtitle and the row array's life
  std::string row_array_made;
  ByLine row_array_title_by_line;
  ByLine row_array_subtitle_by_line;
  PartByLine row_array_part_by_line;
  std::string row_array_ask;  // the marker of the question about a row object's size
  std::string count_ask;      // the marker of the question about new[]'s count
  // Before row 0, at offsets from it: glibc's size word, where the layout is
  // glibc's, then new[]'s count.
  std::vector<Field> row_array_words;
  std::string header_note;  // with fewer than 2 rows, what the header's second address is
  std::string no_rows;      // with no rows, says so
  std::vector<Band> bands;  // in the order of the rows
  Story story;
  std::size_t address_digits = 0;  // of each address_tail
  LandingNotes landings;
  // Why a row is its size, new[]'s count, the bytes between blocks, arr[0][len]: those whose
  // part is drawn.
  std::vector<Question> questions;
};

// The end of the run, every part with its whole life; or with `at`, the run
// right after that line (1 to last_line(run)).
Drawing drawing_of(const Run& run, const Captions& words,
                   std::optional<LineNumber> at = std::nullopt);
// Draws moment after moment of one run, working out once what they all
// share: what lies at each address and where wrong indices land. Refers to
// the run and the captions, which must outlive it.
class Drawer {
 public:
  Drawer(const Run& run, const Captions& words);

  // The end of the run; or right after a step of the page, its last line, as
  // drawing_of draws that line, but for the parts touched: those that any
  // line of the step touched.
  [[nodiscard]] Drawing at(std::optional<Steps> step) const;

 private:
  const Run& run_;
  const Captions& words_;
  MemoryMap map_;
  std::vector<RowLandings> landings_;
};

// The end of the run as a page steps through it, after each of steps_of(run)
// in turn: every caption and note that some moment shows, and every part,
// field and element, each with how it changes by line, so that the page
// shows after each step exactly what drawing_of(run, words, step) draws.
Drawing drawing_for_steps(const Run& run, const Captions& words);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_DRAWING_H
