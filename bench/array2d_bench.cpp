// Fill and sum on one 1000 x 1000 grid, four ways: the checked Array2D, and
// the usual alternatives with and without checks. Every case runs the same
// loops through a cell accessor, so the access is the innermost statement and
// the only thing that differs. Each case is measured filling, summing, and
// doing both, so that a reader sees which of the two the checks make dearer.

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "arrays.h"

// The descriptor calls and the null device, the one part that differs between platforms.
#if defined(_WIN32)
#include <io.h>

namespace {
constexpr int kStdout = 1;
int open_null_device() { return _open("NUL", _O_WRONLY); }
int duplicate(int fd) { return _dup(fd); }
void point_at(int fd, int target) { _dup2(target, fd); }
void close_descriptor(int fd) { _close(fd); }
}  // namespace
#else
#include <unistd.h>

namespace {
constexpr int kStdout = STDOUT_FILENO;
int open_null_device() { return open("/dev/null", O_WRONLY); }
int duplicate(int fd) { return dup(fd); }
void point_at(int fd, int target) { dup2(target, fd); }
void close_descriptor(int fd) { close(fd); }
}  // namespace
#endif

// Never inlined, in each compiler's spelling: MSVC has no GNU attributes.
#if defined(_MSC_VER)
#define ARRAY2D_BENCH_NOINLINE __declspec(noinline)
#else
#define ARRAY2D_BENCH_NOINLINE __attribute__((noinline))
#endif

namespace {

constexpr int kRows = 1000;
constexpr int kCols = 1000;

// Runs f with standard output on the null device: a grid's trace lists every
// element's address, a million lines' worth, and must not flood the report.
template <typename F>
void without_stdout(F&& f) {
  std::cout.flush();
  std::fflush(stdout);
  const int saved = duplicate(kStdout);
  const int null_device = open_null_device();
  point_at(kStdout, null_device);
  close_descriptor(null_device);
  f();
  std::cout.flush();
  std::fflush(stdout);
  point_at(kStdout, saved);
  close_descriptor(saved);
}

// The two loops. Each is a function of its own, never inlined, so that every
// case's loop is compiled alone, the same way, and bench/instruction_counts.cmake
// can count each one by name. The counter and the sum depend on nothing else:
// every run does the same work.

// Stores a running count into every cell in row order.
template <typename Cell>
ARRAY2D_BENCH_NOINLINE void fill_cells(Cell& cell) {
  int cnt = 0;
  for (int k = 0; k < kRows; ++k) {
    for (int p = 0; p < kCols; ++p) {
      cell(k, p) = cnt++;
    }
  }
}

// Sums every cell in row order.
template <typename Cell>
ARRAY2D_BENCH_NOINLINE std::int64_t sum_cells(Cell& cell) {
  std::int64_t sum = 0;
  for (int k = 0; k < kRows; ++k) {
    for (int p = 0; p < kCols; ++p) {
      sum += cell(k, p);
    }
  }
  return sum;
}

// What one benchmark iteration does. The sum alone reads a grid filled once
// beforehand, outside the timed loop.
enum class Phase { fill, sum, fill_then_sum };

template <typename Cell>
void run(benchmark::State& state, Phase phase, Cell& cell) {
  // The cells each loop visits in one iteration: the instruction counts divide by it.
  state.SetLabel(std::to_string(kRows * kCols) + " cells");
  if (phase == Phase::sum) {
    fill_cells(cell);
  }
  for (auto _ : state) {
    if (phase != Phase::sum) {
      fill_cells(cell);
    }
    if (phase != Phase::fill) {
      benchmark::DoNotOptimize(sum_cells(cell));
    }
    benchmark::ClobberMemory();
  }
}

std::size_t to_size(int i) { return static_cast<std::size_t>(i); }

void checked_grid(benchmark::State& state, Phase phase) {
  std::unique_ptr<Array2D> grid;
  without_stdout([&] { grid = std::make_unique<Array2D>(kRows, kCols); });
  auto cell = [&grid](int k, int p) -> int& { return (*grid)[k][p]; };
  run(state, phase, cell);
  without_stdout([&] { grid.reset(); });
}

void vector_at(benchmark::State& state, Phase phase) {
  std::vector<std::vector<int>> grid(to_size(kRows), std::vector<int>(to_size(kCols)));
  auto cell = [&grid](int k, int p) -> int& { return grid.at(to_size(k)).at(to_size(p)); };
  run(state, phase, cell);
}

void vector_index(benchmark::State& state, Phase phase) {
  std::vector<std::vector<int>> grid(to_size(kRows), std::vector<int>(to_size(kCols)));
  auto cell = [&grid](int k, int p) -> int& { return grid[to_size(k)][to_size(p)]; };
  run(state, phase, cell);
}

void raw_rows(benchmark::State& state, Phase phase) {
  std::vector<std::unique_ptr<int[]>> blocks;
  std::vector<int*> rows;
  for (int k = 0; k < kRows; ++k) {
    blocks.push_back(std::make_unique<int[]>(to_size(kCols)));
    rows.push_back(blocks.back().get());
  }
  int** grid = rows.data();
  // The unchecked baseline: plain pointer arithmetic.
  auto cell = [grid](int k, int p) -> int& { return grid[k][p]; };  // NOLINT(*-pointer-arithmetic)
  run(state, phase, cell);
}

BENCHMARK_CAPTURE(checked_grid, fill, Phase::fill)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(checked_grid, sum, Phase::sum)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(checked_grid, fill_then_sum, Phase::fill_then_sum)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(vector_at, fill, Phase::fill)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(vector_at, sum, Phase::sum)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(vector_at, fill_then_sum, Phase::fill_then_sum)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(vector_index, fill, Phase::fill)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(vector_index, sum, Phase::sum)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(vector_index, fill_then_sum, Phase::fill_then_sum)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(raw_rows, fill, Phase::fill)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(raw_rows, sum, Phase::sum)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(raw_rows, fill_then_sum, Phase::fill_then_sum)->Unit(benchmark::kMicrosecond);

}  // namespace
