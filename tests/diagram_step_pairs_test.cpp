// Two runs stepped through together: each page step pairs a step of either
// run whose lines did the same thing, in both runs' order; runs of one shape
// pair every step with its own, and a run whose shape the other's holds has
// every step paired.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram_paths.h"
#include "diagram_support.h"
#include "step_pairs.h"
#include "timeline.h"
#include "transcript.h"

namespace {

diagram::Run run_of(const std::string& fixture) {
  std::istringstream in(
      diagram_test::read_file(std::string(kDiagramCases) + "/fixtures/" + fixture + ".txt"));
  return diagram::parse_transcript(in);
}

// What a step's line did, for the steps of single lines.
struct Did {
  diagram::Happening what;
  std::int64_t row;
  std::int64_t element;
};

Did did(const diagram::Run& run, const diagram::Steps& step) {
  const diagram::LineEvent e = diagram::event_at(run, step.first);
  return {e.what, e.row, e.element};
}

struct Pair {
  const char* a;
  const char* b;
  bool a_whole;  // every step of A is paired: B's shape holds A's
};

TEST(DiagramStepPairsTest, EachPairTellsOfTheSameThingInBothRunsOrder) {
  for (const Pair& p :
       {Pair{"2x4", "2x4_side_by_side", true}, Pair{"2x4", "3x4_next_block_lower", true},
        Pair{"3x4_next_block_lower", "2x4", false}, Pair{"1x4_stops", "2x4", false},
        Pair{"7x8_gaps", "7x8_gaps", true}, Pair{"6x6_whole", "7x8_gaps", false},
        Pair{"0x4_stops", "2x0_stops", false}}) {
    SCOPED_TRACE(std::string(p.a) + " with " + p.b);
    const diagram::Run a = run_of(p.a);
    const diagram::Run b = run_of(p.b);
    const std::vector<diagram::StepPair> pairs = diagram::paired_steps(a, b);
    ASSERT_FALSE(pairs.empty());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const diagram::StepPair& pair = pairs[i];
      EXPECT_EQ(pair.a.left_out, pair.b.left_out) << i;
      if (!pair.a.left_out) {
        const Did in_a = did(a, pair.a);
        const Did in_b = did(b, pair.b);
        EXPECT_EQ(in_a.what, in_b.what) << i;
        EXPECT_EQ(in_a.row, in_b.row) << i;
        EXPECT_EQ(in_a.element, in_b.element) << i;
      }
      if (i > 0) {
        EXPECT_GT(pair.a.first, pairs[i - 1].a.last) << i;
        EXPECT_GT(pair.b.first, pairs[i - 1].b.last) << i;
      }
    }
    if (p.a_whole) {
      EXPECT_EQ(pairs.size(), diagram::steps_of(a).size());
    }
  }
}

// Runs of one shape: every step with the step of the same lines.
TEST(DiagramStepPairsTest, RunsOfOneShapePairEveryStepWithItsOwn) {
  const diagram::Run a = run_of("7x8_gaps");
  const std::vector<diagram::StepPair> pairs = diagram::paired_steps(a, a);
  const std::vector<diagram::Steps> steps = diagram::steps_of(a);
  ASSERT_EQ(pairs.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(pairs[i].a, steps[i]);
    EXPECT_EQ(pairs[i].b, steps[i]);
  }
}

}  // namespace
