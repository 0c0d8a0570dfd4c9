// A user's program, built against the installed header: a grid of its own shape, filled and
// summed through the checked operator[]s, then one line with the sum.

#include <cstdio>

#include "arrays.h"

namespace {

constexpr int kRows = 3;
constexpr int kCols = 2;

int filled_sum() {
  Array2D grid(kRows, kCols);
  int sum = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      grid[row][col] = row * kCols + col;
      sum += grid[row][col];
    }
  }
  return sum;
}

}  // namespace

int main() {
  const int sum = filled_sum();
  std::printf("consumer: %d x %d grid, sum %d\n", kRows, kCols, sum);
  return finish_transcript(0);
}
