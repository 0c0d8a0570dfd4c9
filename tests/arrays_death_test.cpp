// Bad indices, at each level. Each statement runs in a child process whose
// standard output is sent to standard error, so the match below is all the
// child writes after its objects are built: the message alone, with no
// destruction line after it, and exit status 1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <optional>

#include "arrays.h"
#include "capture.h"
#include "trace_text.h"

namespace {

using ::testing::Eq;
using ::testing::ExitedWithCode;

TEST(ArraysDeathTest, RowIndexOutsideItsLengthStops) {
  struct Case {
    const char* what;
    std::function<void(Array1D&)> prepare;
    int index;
  };
  const Case cases[] = {
      {"length 4, index -1", [](Array1D& row) { row.Setlen(4); }, -1},
      {"length 4, index 4", [](Array1D& row) { row.Setlen(4); }, 4},
      {"never sized, index 0", [](Array1D&) {}, 0},
      {"Setlen(0), index 0", [](Array1D& row) { row.Setlen(0); }, 0},
      {"resized from 4 to 2, index 2",
       [](Array1D& row) {
         row.Setlen(4);
         row.Setlen(2);
       },
       2},
      {"failed Setlen(-1) keeps length 4, index 4",
       [](Array1D& row) {
         row.Setlen(4);
         try {
           row.Setlen(-1);
         } catch (const std::bad_array_new_length&) {
         }
       },
       4},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          Array1D row;
          quietly([&] { c.prepare(row); });
          stdout_to_stderr();
          row[c.index] = 1;
        },
        ExitedWithCode(1), Eq(trace::kStop))
        << c.what;
  }
}

// Index of the int that row 1's first element would be, counted from row 0's
// first: a store there, unchecked, would land in another heap block, where
// memory checkers see nothing wrong.
int index_of_next_rows_block(Array2D& grid) {
  const auto first_of = [&grid](int k) {
    return static_cast<std::intptr_t>(trace::address(&grid[k][0]));
  };
  return static_cast<int>((first_of(1) - first_of(0)) / static_cast<std::intptr_t>(sizeof(int)));
}

TEST(ArraysDeathTest, GridIndexOutsideItsRangeStops) {
  struct Case {
    const char* what;
    int rows;
    std::function<void(Array2D&)> store;
  };
  const Case cases[] = {
      {"row -1", 2, [](Array2D& grid) { grid[-1][0] = 1; }},
      {"row 2 of 2", 2, [](Array2D& grid) { grid[2][0] = 1; }},
      {"row 64 of 2, past the row array", 2, [](Array2D& grid) { grid[64][0] = 1; }},
      {"row 0 of 0", 0, [](Array2D& grid) { grid[0][0] = 1; }},
      {"element -1 of row 1", 2, [](Array2D& grid) { grid[1][-1] = 1; }},
      {"element 4 of row 0", 2, [](Array2D& grid) { grid[0][4] = 1; }},
      {"element of row 0 inside row 1's block", 2,
       [](Array2D& grid) { grid[0][index_of_next_rows_block(grid)] = 1; }},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          std::optional<Array2D> grid;
          quietly([&] { grid.emplace(c.rows, 4); });
          stdout_to_stderr();
          c.store(*grid);
        },
        ExitedWithCode(1), Eq(trace::kStop))
        << c.what;
  }
}

}  // namespace
