// The run in time: what every line of a 2 x 4 run, of a 1 x 4 run that stops
// and of a 3 x 4 run that runs out of memory in Setlen did, and the state of
// every part and cell right after it, against the reviewed tables in
// tests/diagram/states.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "diagram_states.h"
#include "timeline.h"

namespace {

using diagram::Happening;
using diagram::LineNumber;
using diagram::State;

// The line numbers the reader notes for a 2 x 4 run that completes.
diagram::Run complete_2x4() {
  diagram::Run run;
  run.rows = 2;
  run.cols = 4;
  run.grid_line = 1;
  run.row_array_line = 2;
  run.first_cell_line = 6;
  run.rule_line = 14;
  run.read_back = diagram::ReadBack{5, 15, 16};
  run.grid_destroyed_line = 18;
  return run;
}

// And for a 1 x 4 run, which has no cell (1, 1) and stops at the summary.
diagram::Run stopped_1x4() {
  diagram::Run run;
  run.rows = 1;
  run.cols = 4;
  run.grid_line = 1;
  run.row_array_line = 2;
  run.first_cell_line = 5;
  run.rule_line = 9;
  run.stop_line = 10;
  return run;
}

// And for a 3 x 4 run whose Setlen runs out of memory making row 1's block:
// its header, row 0's storage line, and three rows destroyed as the grid's
// constructor unwinds.
diagram::Run failed_3x4() {
  diagram::Run run;
  run.rows = 3;
  run.cols = 4;
  run.grid_line = 1;
  run.row_array_line = 2;
  run.failed = diagram::FailedConstruction{1};
  return run;
}

std::string event_named(const diagram::LineEvent& e) {
  const std::string row = std::to_string(e.row);
  switch (e.what) {
    case Happening::kGridMade:
      return "grid made";
    case Happening::kRowArrayMade:
      return "row array made";
    case Happening::kRowArrayShownAgain:
      return "row array again";
    case Happening::kBlockMade:
      return "block " + row + " made";
    case Happening::kCellStored:
      return "cell " + row + "," + std::to_string(e.element) + " = " + std::to_string(e.value);
    case Happening::kRuleAfterCells:
      return "rule";
    case Happening::kReadByPrintf:
      return "printf " + std::to_string(e.value);
    case Happening::kReadByCout:
      return "cout " + std::to_string(e.value);
    case Happening::kRuleAfterReadBack:
      return "rule again";
    case Happening::kStopped:
      return "stopped";
    case Happening::kGridDestroyed:
      return "grid destroyed";
    case Happening::kRowDestroyed:
      return "row " + row + " destroyed";
    case Happening::kRowUnwound:
      return "row " + row + " unwound";
  }
  return "?";
}

std::string letter(State state) {
  switch (state) {
    case State::kNotMade:
      return "-";
    case State::kAlive:
      return "A";
    case State::kBeingDestroyed:
      return "B";
    case State::kDestroyed:
      return "D";
    case State::kNeverFinished:
      return "N";
  }
  return "?";
}

// Every part's state right after line n, by the names the table gives them.
std::map<std::string, std::string> parts_after(const diagram::Run& run, LineNumber n) {
  std::map<std::string, std::string> parts{
      {"grid", letter(diagram::grid_lifetime(run).after(n))},
      {"row-array", letter(diagram::row_array_lifetime(run).after(n))}};
  for (std::int64_t k = 0; k < run.rows; ++k) {
    parts["row-" + std::to_string(k)] = letter(diagram::row_object_lifetime(run, k).after(n));
    if (k < run.rows_with_blocks()) {  // a row whose Setlen failed or never ran has no block
      parts["block-" + std::to_string(k)] = letter(diagram::block_lifetime(run, k).after(n));
    }
  }
  return parts;
}

// Every cell right after line n: the value its line stores, once that line is
// past. A row without a block has no cells.
std::map<std::string, std::string> cells_after(const diagram::Run& run, LineNumber n) {
  std::map<std::string, std::string> cells;
  for (std::int64_t k = 0; k < run.rows_with_blocks(); ++k) {
    for (std::int64_t p = 0; p < run.cols; ++p) {
      const LineNumber line = diagram::cell_line(run, k, p);
      cells["cell-" + std::to_string(k) + "-" + std::to_string(p)] =
          n >= line ? std::to_string(diagram::event_at(run, line).value) : "(0)";
    }
  }
  return cells;
}

// What each line did and what every part and cell is right after it, against
// the reviewed table that the drawing and the page are held to as well.
void expect_table(const diagram::Run& run, const std::string& table_name) {
  const std::vector<diagram_test::StateAfter> table = diagram_test::states_table(table_name);
  ASSERT_EQ(diagram::last_line(run), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const diagram_test::StateAfter& state = table[i];
    const LineNumber n = state.line;
    ASSERT_EQ(n, i + 1) << "the table's lines in order";
    EXPECT_EQ(event_named(diagram::event_at(run, n)), state.event) << "line " << n;
    EXPECT_EQ(parts_after(run, n), state.parts) << "after line " << n;
    EXPECT_EQ(cells_after(run, n), state.cells) << "after line " << n;
  }
}

TEST(DiagramTimelineTest, EveryLineOfACompleteRun) { expect_table(complete_2x4(), "2x4"); }

TEST(DiagramTimelineTest, EveryLineOfARunThatStopsAndDestroysNothing) {
  expect_table(stopped_1x4(), "1x4_stops");
}

TEST(DiagramTimelineTest, EveryLineOfARunOutOfMemoryInSetlen) {
  expect_table(failed_3x4(), "3x4_oom_row1");
}

TEST(DiagramTimelineTest, ACellHoldsItsZeroUntilItsLine) {
  const diagram::Run run = complete_2x4();
  EXPECT_EQ(diagram::cell_line(run, 0, 0), 6U);
  EXPECT_EQ(diagram::cell_line(run, 1, 1), 11U);
  EXPECT_EQ(diagram::cell_line(run, 1, 3), 13U);
}

// Where a wrong index lands is told only while the whole layout stands.
TEST(DiagramTimelineTest, TheLayoutStandsFromTheLastBlockToTheGridsDestruction) {
  const diagram::Lifetime complete = diagram::layout_lifetime(complete_2x4());
  EXPECT_EQ(complete.made, 5U);
  EXPECT_EQ(complete.destroyed, std::optional<LineNumber>(18));
  const diagram::Lifetime stopped = diagram::layout_lifetime(stopped_1x4());
  EXPECT_EQ(stopped.made, 4U);
  EXPECT_EQ(stopped.destroyed, std::nullopt);
  diagram::Run no_rows = stopped_1x4();
  no_rows.rows = 0;
  EXPECT_EQ(diagram::layout_lifetime(no_rows).made, 3U);  // the row array's second line
  // A grid never finished never stands whole; until its unwinding, its parts stand.
  EXPECT_EQ(diagram::layout_lifetime(failed_3x4()).made, diagram::kNever);
  EXPECT_EQ(diagram::last_standing_line(failed_3x4()), 4U);
}

// The blocks' states after each line, in spans: every row in exactly one, in
// order, each row's state its block's own lifetime's, and no two spans alike
// side by side; for a complete run, one that stops, and one of many rows.
TEST(DiagramTimelineTest, TheBlocksStatesAfterALineAreEachRowsOwn) {
  diagram::Run many = complete_2x4();
  many.rows = 1000;
  many.cols = 1;
  many.first_cell_line = 1004;
  many.rule_line = 2004;
  many.read_back.reset();
  many.grid_destroyed_line = 2006;
  diagram::Run many_failed = failed_3x4();
  many_failed.rows = 1000;
  many_failed.failed = diagram::FailedConstruction{600};
  for (const diagram::Run& run : {complete_2x4(), stopped_1x4(), many, failed_3x4(), many_failed}) {
    for (LineNumber n = 1; n <= diagram::last_line(run); ++n) {
      const std::vector<diagram::RowSpan> spans = diagram::block_states_after(run, n);
      std::int64_t next = 0;
      for (std::size_t i = 0; i < spans.size(); ++i) {
        ASSERT_EQ(spans[i].first, next) << "after line " << n;
        ASSERT_LE(spans[i].first, spans[i].last) << "after line " << n;
        EXPECT_TRUE(i == 0 || spans[i - 1].state != spans[i].state) << "after line " << n;
        for (std::int64_t k = spans[i].first; k <= spans[i].last; ++k) {
          ASSERT_EQ(diagram::block_lifetime(run, k).after(n), spans[i].state)
              << "row " << k << " after line " << n;
        }
        next = spans[i].last + 1;
      }
      EXPECT_EQ(next, run.rows) << "after line " << n;
    }
  }
}

// A 7 x 8 run, drawn with rows 3 and 4 and elements 3 to 5 left out.
diagram::Run complete_7x8() {
  diagram::Run run = complete_2x4();
  run.rows = 7;
  run.cols = 8;
  run.first_cell_line = 11;
  run.rule_line = 67;
  run.read_back = diagram::ReadBack{9, 68, 69};
  run.grid_destroyed_line = 71;
  return run;
}

TEST(DiagramTimelineTest, LinesLeftOutMakeOneStepForEachStretch) {
  using Steps = diagram::Steps;
  const auto shown = [](LineNumber first, LineNumber last) {
    std::vector<Steps> each;
    for (LineNumber n = first; n <= last; ++n) {
      each.push_back({n, n, false});
    }
    return each;
  };
  std::vector<Steps> expected;
  const auto add = [&expected](const std::vector<Steps>& steps) {
    expected.insert(expected.end(), steps.begin(), steps.end());
  };
  const auto left_out = [](LineNumber first, LineNumber last) {
    return std::vector<Steps>{{first, last, true}};
  };
  add(shown(1, 6));       // the grid, the row array, rows 0 to 2's blocks
  add(left_out(7, 8));    // rows 3 and 4's
  add(shown(9, 13));      // rows 5 and 6's; row 0's elements 0 to 2
  add(left_out(14, 16));  // its elements 3 to 5
  add(shown(17, 21));     // elements 6 and 7; row 1's 0 to 2
  add(left_out(22, 24));
  add(shown(25, 29));
  add(left_out(30, 32));
  add(shown(33, 34));     // row 2's elements 6 and 7
  add(left_out(35, 50));  // rows 3 and 4, every element
  add(shown(51, 53));
  add(left_out(54, 56));
  add(shown(57, 61));
  add(left_out(62, 64));
  add(shown(65, 73));     // to the read-back, the grid's and rows 6 and 5's destruction
  add(left_out(74, 75));  // rows 4 and 3's
  add(shown(76, 78));
  EXPECT_EQ(diagram::steps_of(complete_7x8()), expected);
  EXPECT_EQ(diagram::steps_of(complete_2x4()), shown(1, 20));

  // Out of memory making row 4's block of 8: rows 3 to 5 left out, and of them only row 3
  // has a block, whose line stands alone between the drawn rows' blocks and the unwinding.
  diagram::Run failed = failed_3x4();
  failed.rows = 8;
  failed.cols = 7;
  failed.failed = diagram::FailedConstruction{4};
  expected.clear();
  add(shown(1, 6));       // the grid, the row array, rows 0 to 2's blocks
  add(left_out(7, 7));    // row 3's
  add(shown(8, 9));       // rows 7 and 6 destroyed
  add(left_out(10, 12));  // rows 5 to 3
  add(shown(13, 15));
  EXPECT_EQ(diagram::steps_of(failed), expected);
  EXPECT_EQ(diagram::steps_of(failed_3x4()), shown(1, 7));
}

// A stretch left out is of rows left out (their blocks, cells or ends), of the
// elements left out of drawn rows, or of both: its words say which, naming the
// rows of its first and last lines, and for elements their first and last.
TEST(DiagramTimelineTest, AStretchLeftOutIsOfRowsOrOfElements) {
  struct Kind {
    LineNumber first;
    bool of_rows;
    bool of_elements;
    std::int64_t first_row;
    std::int64_t last_row;
    std::int64_t first_element;
    std::int64_t last_element;
  };
  const std::vector<Kind> expected = {
      {7, true, false, 3, 4, 0, 0},   // the storage lines of rows 3 and 4
      {14, false, true, 0, 0, 3, 5},  // row 0's elements 3 to 5
      {22, false, true, 1, 1, 3, 5}, {30, false, true, 2, 2, 3, 5},
      {35, true, false, 3, 4, 0, 7},  // every cell of rows 3 and 4
      {54, false, true, 5, 5, 3, 5}, {62, false, true, 6, 6, 3, 5},
      {74, true, false, 4, 3, 0, 0}};  // their destruction, row 4 first
  const std::vector<diagram::Steps> all = diagram::steps_of(complete_7x8());
  std::vector<diagram::Steps> found;
  std::copy_if(all.begin(), all.end(), std::back_inserter(found),
               [](const diagram::Steps& step) { return step.left_out; });
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Kind& kind = expected[i];
    const diagram::Steps& step = found[i];
    EXPECT_EQ(step.first, kind.first);
    EXPECT_EQ(step.of_rows, kind.of_rows) << "from line " << step.first;
    EXPECT_EQ(step.of_elements, kind.of_elements) << "from line " << step.first;
    EXPECT_EQ(step.first_row, kind.first_row) << "from line " << step.first;
    EXPECT_EQ(step.last_row, kind.last_row) << "from line " << step.first;
    if (step.of_elements) {
      EXPECT_EQ(step.first_element, kind.first_element) << "from line " << step.first;
      EXPECT_EQ(step.last_element, kind.last_element) << "from line " << step.first;
    }
  }
}

}  // namespace
