/*
 * Collects the drawn indices in one pass.
 */
#include "run.h"

namespace diagram {

std::vector<std::int64_t> Shown::indices() const {
  std::vector<std::int64_t> drawn;
  // With count_ 10, i runs 0, 1, 2, 8, 9.
  for (std::int64_t i = 0; i < count_; i = (elided() && i == kHead - 1) ? count_ - kTail : i + 1) {
    drawn.push_back(i);
  }
  return drawn;
}

}  // namespace diagram
