// The run in time: what every line of a 2 x 4 run and of a 1 x 4 run that
// stops did, and the state of every object right after it, worked out by
// hand from the order in which the demo writes its lines.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
  }
  return "?";
}

char letter(State state) {
  switch (state) {
    case State::kNotMade:
      return '-';
    case State::kAlive:
      return 'A';
    case State::kDestroyed:
      return 'D';
  }
  return '?';
}

// The grid, the row array, then each row's object and block: one letter each.
std::string states_after(const diagram::Run& run, LineNumber n) {
  std::string states{letter(diagram::grid_lifetime(run).after(n)),
                     letter(diagram::row_array_lifetime(run).after(n))};
  for (std::int64_t k = 0; k < run.rows; ++k) {
    states += letter(diagram::row_object_lifetime(run, k).after(n));
    states += letter(diagram::block_lifetime(run, k).after(n));
  }
  return states;
}

struct Line {
  const char* event;
  const char* states;  // grid, row array, row 0 and its block, row 1 and its block
};

void expect_lines(const diagram::Run& run, const std::vector<Line>& lines) {
  ASSERT_EQ(diagram::last_line(run), lines.size());
  for (LineNumber n = 1; n <= lines.size(); ++n) {
    EXPECT_EQ(event_named(diagram::event_at(run, n)), lines[n - 1].event) << "line " << n;
    EXPECT_EQ(states_after(run, n), lines[n - 1].states) << "after line " << n;
  }
}

TEST(DiagramTimelineTest, EveryLineOfACompleteRun) {
  expect_lines(
      complete_2x4(),
      {{"grid made", "A-----"},       {"row array made", "AAA-A-"}, {"row array again", "AAA-A-"},
       {"block 0 made", "AAAAA-"},    {"block 1 made", "AAAAAA"},   {"cell 0,0 = 0", "AAAAAA"},
       {"cell 0,1 = 1", "AAAAAA"},    {"cell 0,2 = 2", "AAAAAA"},   {"cell 0,3 = 3", "AAAAAA"},
       {"cell 1,0 = 4", "AAAAAA"},    {"cell 1,1 = 5", "AAAAAA"},   {"cell 1,2 = 6", "AAAAAA"},
       {"cell 1,3 = 7", "AAAAAA"},    {"rule", "AAAAAA"},           {"printf 5", "AAAAAA"},
       {"cout 5", "AAAAAA"},          {"rule again", "AAAAAA"},     {"grid destroyed", "DAAAAA"},
       {"row 1 destroyed", "DAAADD"}, {"row 0 destroyed", "DDDDDD"}});
}

TEST(DiagramTimelineTest, EveryLineOfARunThatStopsAndDestroysNothing) {
  expect_lines(stopped_1x4(), {{"grid made", "A---"},
                               {"row array made", "AAA-"},
                               {"row array again", "AAA-"},
                               {"block 0 made", "AAAA"},
                               {"cell 0,0 = 0", "AAAA"},
                               {"cell 0,1 = 1", "AAAA"},
                               {"cell 0,2 = 2", "AAAA"},
                               {"cell 0,3 = 3", "AAAA"},
                               {"rule", "AAAA"},
                               {"stopped", "AAAA"}});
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
}

}  // namespace
