// Must not compile: an index of a class type that converts to an integer implicitly, held in
// a variable, into a row (stored) or into the grid (read through const). The test names the
// class (ARRAY2D_INDEX) and whether a row is indexed (ARRAY2D_INTO_ROW, 1 or 0).
#include <atomic>
#include <type_traits>
#include <utility>

#include "arrays.h"

namespace {

constexpr long long kTwoTo32 = 1LL << 32;  // narrowed to an int, 0: in range

// A class of the user's own with an implicit conversion, as a wrapped index might have.
struct WideIndex {
  long long value = kTwoTo32;
  operator long long() const { return value; }  // NOLINT(*-explicit-*): implicit on purpose
};
using AtomicIndex = std::atomic<long long>;  // cannot be copied: it must meet the refusal anyway
using ConstantIndex = std::integral_constant<long long, kTwoTo32>;

using Index = ARRAY2D_INDEX;
constexpr bool kIntoRow = ARRAY2D_INTO_ROW;

// A template, so that only the chosen access is compiled.
template <typename I>
int touch(Array2D& grid, const I& i) {
  if constexpr (kIntoRow) {
    grid[0][i] = 1;
    return 0;
  } else {
    return std::as_const(grid)[i][0];
  }
}

}  // namespace

int main() {
  Array2D grid(2, 4);
  const Index i{};
  return touch(grid, i);
}
