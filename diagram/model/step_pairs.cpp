#include "step_pairs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace diagram {

namespace {

// Where a step falls in the one order the demo writes its lines in: what its
// line did first, then which row and element, then whether it is a stretch
// left out after that line. Steps of either run, in order, rank in increasing
// order: cells in row order, rows destroyed from the last.
using Rank = std::array<std::int64_t, 4>;

// What each line did, in the order the demo writes the lines.
constexpr std::array<Happening, 12> kLineOrder{
    Happening::kGridMade,     Happening::kRowArrayMade,  Happening::kRowArrayShownAgain,
    Happening::kBlockMade,    Happening::kCellStored,    Happening::kRuleAfterCells,
    Happening::kReadByPrintf, Happening::kReadByCout,    Happening::kRuleAfterReadBack,
    Happening::kStopped,      Happening::kGridDestroyed, Happening::kRowDestroyed};

std::int64_t order_of(Happening what) {
  return std::distance(kLineOrder.begin(), std::find(kLineOrder.begin(), kLineOrder.end(), what));
}

// A step's rank: its line's, or for lines left out, just after the step before.
std::vector<Rank> ranks_of(const Run& run, const std::vector<Steps>& steps) {
  std::vector<Rank> ranks;
  ranks.reserve(steps.size());
  for (const Steps& step : steps) {
    if (step.left_out && !ranks.empty()) {
      Rank after = ranks.back();
      after[3] = 1;
      ranks.push_back(after);
      continue;
    }
    const LineEvent e = event_at(run, step.first);
    const bool destroyed = e.what == Happening::kRowDestroyed;
    const bool placed =
        e.what == Happening::kBlockMade || destroyed || e.what == Happening::kCellStored;
    ranks.push_back({order_of(e.what), placed ? (destroyed ? -e.row : e.row) : 0,
                     e.what == Happening::kCellStored ? e.element : 0, 0});
  }
  return ranks;
}

}  // namespace

std::vector<StepPair> paired_steps(const Run& a, const Run& b) {
  const std::vector<Steps> steps_a = steps_of(a);
  const std::vector<Steps> steps_b = steps_of(b);
  const std::vector<Rank> ranks_a = ranks_of(a, steps_a);
  const std::vector<Rank> ranks_b = ranks_of(b, steps_b);
  std::vector<StepPair> pairs;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < steps_a.size() && j < steps_b.size()) {
    if (ranks_a[i] == ranks_b[j]) {
      pairs.push_back({steps_a[i++], steps_b[j++]});
    } else if (ranks_a[i] < ranks_b[j]) {
      ++i;
    } else {
      ++j;
    }
  }
  return pairs;
}

}  // namespace diagram
