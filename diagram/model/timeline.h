#ifndef ARRAY2D_DEMO_DIAGRAM_TIMELINE_H
#define ARRAY2D_DEMO_DIAGRAM_TIMELINE_H

// The run in time: what each transcript line did, and when each object of the
// run began and ended its life. The demo writes its lines in one fixed order,
// so every line's number follows from the run's shape and the lines the
// reader noted: a line of a row or cell that is not drawn is known too.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "run.h"

namespace diagram {

enum class Happening {
  kGridMade,            // this2: arr, on the stack
  kRowArrayMade,        // the row array, by its first line
  kRowArrayShownAgain,  // its second line: the same two addresses as pointers
  kBlockMade,           // a row's storage line: Setlen made its block
  kCellStored,          // a cell line: the value stored in a row's element
  kRuleAfterCells,
  kReadByPrintf,  // cell (1, 1) read back
  kReadByCout,
  kRuleAfterReadBack,
  kStopped,        // Out of index range: the process ended there
  kGridDestroyed,  // the grid's destructor writes its line before its rows go
  kRowDestroyed,   // a row releases its block; after row 0, the row array goes too
  // Out of memory in Setlen: as std::bad_alloc leaves the grid's constructor,
  // its member arr2 destroys a row, releasing its block if it has one; after
  // row 0, the row array goes too.
  kRowUnwound,
};

// A line after the last of any run: the line of what never happens.
inline constexpr LineNumber kNever = std::numeric_limits<LineNumber>::max();

// What one line did: for a block, a cell or a row, which one.
struct LineEvent {
  Happening what = Happening::kGridMade;
  std::int64_t row = 0;
  std::int64_t element = 0;
  std::int64_t value = 0;  // kCellStored, kReadByPrintf, kReadByCout
};

// The number of the run's last line.
LineNumber last_line(const Run& run);
// What line n (1 to last_line(run)) did.
LineEvent event_at(const Run& run, LineNumber n);

// Being destroyed: its destructor's body has run, its members are going.
// Never finished: its constructor left by an exception, so its lifetime never
// began and no destructor runs for it; its members made so far are destroyed.
enum class State { kNotMade, kAlive, kBeingDestroyed, kDestroyed, kNeverFinished };
// The state's name where the diagram hands it to scripts: "not-made", "alive",
// "being-destroyed", "destroyed", "never-finished".
const char* state_name(State state);

// From the line that made an object to the line that destroyed it; none when
// the run stopped first and nothing was ever destroyed. An object whose
// members are destroyed after its destructor's body is being destroyed from
// that body's line (ending) until its last member goes (destroyed). An object
// whose constructor left by an exception is never finished from the first
// line after the throw (unfinished) on. made is kNever for one never made.
struct Lifetime {
  LineNumber made = 0;
  std::optional<LineNumber> destroyed;
  std::optional<LineNumber> ending;
  std::optional<LineNumber> unfinished;

  // The object's state right after line n.
  [[nodiscard]] State after(LineNumber n) const;
};

// The first line of the grid's unwinding, the row destruction lines written
// after std::bad_alloc left its constructor; none when the constructor finished.
std::optional<LineNumber> unwinding_line(const Run& run);

// The grid's destructor writes its line; its member arr2 goes after the body:
// the rows, the last first, then the row array is released. When its
// constructor failed, it is never finished from the unwinding's first line.
Lifetime grid_lifetime(const Run& run);
// The grid's members are initialised before its constructor's body writes a
// line: the row array is made, its row objects empty, before the grid's own
// line. It is released after the last row's destruction line, with no line of
// its own.
Lifetime row_array_lifetime(const Run& run);
// Row objects are made with the row array, each holding nullptr and 0 until
// Setlen gives it its block and length on its storage line (the block's
// making line). Both end with the row's destruction line. A row whose Setlen
// failed or never ran has no block: its block is never made.
Lifetime row_object_lifetime(const Run& run, std::int64_t k);
Lifetime block_lifetime(const Run& run, std::int64_t k);
// The layout as a whole, every object placed: from the last storage line (the
// row array's second line when there are no rows) to the grid's destruction
// line, after which the objects go one by one. Never, when Setlen failed.
Lifetime layout_lifetime(const Run& run);
// The rows whose blocks are in one state right after a line: first to last.
struct RowSpan {
  std::int64_t first = 0;
  std::int64_t last = 0;
  State state = State::kNotMade;

  bool operator==(const RowSpan& other) const {
    return first == other.first && last == other.last && state == other.state;
  }
};
// Every row's block after line n (1 to last_line(run)), in spans of rows in
// order, each as block_lifetime(run, k).after(n) says: Setlen makes the blocks
// in row order and the row array's destruction releases them from the last,
// the rows without one never made, so however many rows there are, there are
// at most three spans.
std::vector<RowSpan> block_states_after(const Run& run, LineNumber n);
// The last line after which every part of the run stands: the last before
// the grid's destruction or its unwinding, or the last of a run that stopped.
LineNumber last_standing_line(const Run& run);
// The line that stores element p of row k; before it the cell holds the 0
// that Setlen value-initialised it to. kNever when the grid was never finished.
LineNumber cell_line(const Run& run, std::int64_t k, std::int64_t p);

// The lines a diagram of the run shows, one step each, in order; the lines of
// the rows and elements it leaves out (Shown) make one step for each stretch.
struct Steps {
  LineNumber first = 0;
  LineNumber last = 0;
  bool left_out = false;
  bool of_rows = false;      // left out: lines of rows left out (their blocks, cells or ends)
  bool of_elements = false;  // left out: cell lines of elements left out of drawn rows
  // Left out: the row and element of its first line and of its last (the rows
  // go down in their destruction lines), for its words to name them.
  std::int64_t first_row = 0;
  std::int64_t last_row = 0;
  std::int64_t first_element = 0;
  std::int64_t last_element = 0;

  bool operator==(const Steps& other) const {
    return first == other.first && last == other.last && left_out == other.left_out;
  }
};
std::vector<Steps> steps_of(const Run& run);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TIMELINE_H
