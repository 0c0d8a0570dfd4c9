// Fill-then-sum on one 1000 x 1000 grid, four ways: the checked Array2D, and
// the usual alternatives with and without checks. Every case runs the same
// loops through a cell accessor, so the access is the innermost statement and
// the only thing that differs.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "arrays.h"

namespace {

constexpr int kRows = 1000;
constexpr int kCols = 1000;

// Runs f with standard output on the null device: a grid's trace lists every
// element's address, a million lines' worth, and must not flood the report.
template <typename F>
void without_stdout(F&& f) {
  std::cout.flush();
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int null_device = open("/dev/null", O_WRONLY);
  dup2(null_device, STDOUT_FILENO);
  close(null_device);
  f();
  std::cout.flush();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
}

// Stores a running count into every cell in row order, then sums every cell.
template <typename Cell>
std::int64_t fill_then_sum(Cell&& cell) {
  int cnt = 0;
  for (int k = 0; k < kRows; ++k) {
    for (int p = 0; p < kCols; ++p) {
      cell(k, p) = cnt++;
    }
  }
  std::int64_t sum = 0;
  for (int k = 0; k < kRows; ++k) {
    for (int p = 0; p < kCols; ++p) {
      sum += cell(k, p);
    }
  }
  return sum;
}

template <typename Cell>
void run(benchmark::State& state, Cell&& cell) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(fill_then_sum(cell));
    benchmark::ClobberMemory();
  }
}

std::size_t to_size(int i) { return static_cast<std::size_t>(i); }

void checked_grid(benchmark::State& state) {
  std::unique_ptr<Array2D> grid;
  without_stdout([&] { grid = std::make_unique<Array2D>(kRows, kCols); });
  run(state, [&grid](int k, int p) -> int& { return (*grid)[k][p]; });
  without_stdout([&] { grid.reset(); });
}

void vector_at(benchmark::State& state) {
  std::vector<std::vector<int>> grid(to_size(kRows), std::vector<int>(to_size(kCols)));
  run(state, [&grid](int k, int p) -> int& { return grid.at(to_size(k)).at(to_size(p)); });
}

void vector_index(benchmark::State& state) {
  std::vector<std::vector<int>> grid(to_size(kRows), std::vector<int>(to_size(kCols)));
  run(state, [&grid](int k, int p) -> int& { return grid[to_size(k)][to_size(p)]; });
}

void raw_rows(benchmark::State& state) {
  std::vector<std::unique_ptr<int[]>> blocks;
  std::vector<int*> rows;
  for (int k = 0; k < kRows; ++k) {
    blocks.push_back(std::make_unique<int[]>(to_size(kCols)));
    rows.push_back(blocks.back().get());
  }
  int** grid = rows.data();
  // The unchecked baseline: plain pointer arithmetic.
  run(state, [grid](int k, int p) -> int& { return grid[k][p]; });  // NOLINT(*-pointer-arithmetic)
}

BENCHMARK(checked_grid)->Unit(benchmark::kMicrosecond);
BENCHMARK(vector_at)->Unit(benchmark::kMicrosecond);
BENCHMARK(vector_index)->Unit(benchmark::kMicrosecond);
BENCHMARK(raw_rows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
