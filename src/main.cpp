// Builds a MAX_X by MAX_Y grid, fills it with running numbers while tracing
// every cell, reads one cell back through each output channel, and lets the
// grid's destruction trace end the run.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <limits>
#include <new>
#include <string_view>

#include "array2d_version.h"
#include "arrays.h"

// The grid's shape is fixed when the program is built: CMake's MAX_X and MAX_Y
// (2 and 4 unless given) arrive here as ARRAY2D_MAX_X and ARRAY2D_MAX_Y.
// Braces turn a value too large for an int into a compile error.
constexpr int MAX_X{ARRAY2D_MAX_X};
constexpr int MAX_Y{ARRAY2D_MAX_Y};

static_assert(MAX_X >= 0, "MAX_X, the number of rows, must not be negative");
static_assert(MAX_Y >= 0, "MAX_Y, the number of elements per row, must not be negative");
static_assert(std::int64_t{MAX_X} * MAX_Y <= std::numeric_limits<int>::max(),
              "MAX_X * MAX_Y must not exceed INT_MAX, or the int counter cnt would overflow");

namespace {

constexpr const char* kRule = "------------------------------------";

// Stores a running count into every cell in row order, one trace line per cell.
// The loops take their bounds from the settings, not from the grid.
void fill(Array2D& arr) {
  int cnt = 0;
  for (int k = 0; k < MAX_X; ++k) {
    for (int p = 0; p < MAX_Y; ++p) {
      std::printf("-  k:%d   p:%d   cnt:%d       ", k, p, cnt);
      arr[k][p] = cnt;
      std::printf("main    %" PRIxPTR "  %" PRIxPTR "  %d", address_of(&arr[k]),
                  address_of(&arr[k][p]), arr[k][p]);
      std::printf("=\n");
      ++cnt;
    }
  }
}

// Reads cell (1, 1) once for each output channel, each time before its line starts.
void print_summary(const Array2D& arr) {
  std::printf("%s\n", kRule);
  const int printed = arr[1][1];
  std::printf("printf   arr[1][1]   :  %d\n", printed);
  const int streamed = arr[1][1];
  std::cout << "cout     arr[1][1]   :  " << streamed << std::endl;
  std::printf("%s\n", kRule);
}

// The whole run; the grid's destruction trace is its last output.
void run() {
  Array2D arr(MAX_X, MAX_Y);
  fill(arr);
  print_summary(arr);
}

// Running out of memory: one line on standard error, after everything already
// written to standard output, so that a terminal shows the two in order.
int report_out_of_memory(const std::bad_alloc& e) {
  std::cout.flush();
  std::fflush(stdout);
  std::fprintf(stderr, "%s: not enough memory for a %d x %d grid (%s)\n", kProgramName, MAX_X,
               MAX_Y, e.what());
  return EXIT_FAILURE;
}

// True for exactly one argument, --version. Any other arguments, or none, leave the run as
// it has always been: the demo takes no arguments and ignores whatever it is given.
bool asks_for_version(int argc, char** argv) {
  return argc == 2 && std::string_view(*std::next(argv)) == "--version";
}

// One line, the program's name and version, instead of a run.
int print_version() {
  std::printf("%s %s\n", kProgramName, kArray2dVersion);
  return finish_transcript(EXIT_SUCCESS, "version");
}

}  // namespace

// Given --version alone, the program prints its version instead of running: status 0,
// or 1 if that line could not be written. Otherwise, exit status 0 after a complete run.
// A bad index ends the run earlier with status 1 (see index_range_stop); so does running
// out of memory, and so does a transcript that could not be written in full (see
// finish_transcript).
int main(int argc, char** argv) {
  if (asks_for_version(argc, argv)) {
    return print_version();
  }
  int status = EXIT_SUCCESS;
  try {
    run();
  } catch (const std::bad_alloc& e) {
    status = report_out_of_memory(e);
  }
  return finish_transcript(status);
}
