// Bad indices, at each level, through both operator[]s: the modifiable one
// (storing) and the const one (reading). Each access runs in a child process
// whose standard output is sent to standard error, so the match below is all
// the child writes after its objects are built: the message alone, with no
// destruction line after it, and exit status 1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "arrays.h"
#include "capture.h"
#include "trace_text.h"

namespace {

using ::testing::Eq;
using ::testing::ExitedWithCode;

// The message as GoogleTest reads a child's standard error back: as text, so that on Windows
// its CRLF line end arrives as '\n'.
const std::string kStopAsRead = trace::kStopMessage + "\n";

// The two ways to reach an element: store through the modifiable operator[],
// or read through the const one.
struct RowAccess {
  const char* what;
  std::function<void(Array1D&, int)> touch;
};

const RowAccess kRowAccesses[] = {
    {"store", [](Array1D& row, int i) { row[i] = 1; }},
    {"const read", [](Array1D& row, int i) { static_cast<void>(std::as_const(row)[i]); }},
};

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
    for (const auto& access : kRowAccesses) {
      EXPECT_EXIT(
          {
            Array1D row;
            quietly([&] { c.prepare(row); });
            stdout_to_stderr();
            access.touch(row, c.index);
          },
          ExitedWithCode(1), Eq(kStopAsRead))
          << c.what << ", " << access.what;
    }
  }
}

// Index of the int that row 1's first element would be, counted from row 0's
// first: a store there, unchecked, would land in another heap block, where
// memory checkers see nothing wrong.
int index_of_next_rows_block(const Array2D& grid) {
  const auto first_of = [&grid](int k) {
    return static_cast<std::intptr_t>(trace::address(&grid[k][0]));
  };
  return static_cast<int>((first_of(1) - first_of(0)) / static_cast<std::intptr_t>(sizeof(int)));
}

// A cell of a grid, by row and element; the element may depend on the grid.
struct Cell {
  int row = 0;
  std::function<int(const Array2D&)> element;
};

Cell cell(int row, int element) {
  return {row, [element](const Array2D&) { return element; }};
}

struct GridAccess {
  const char* what;
  std::function<void(Array2D&, int, int)> touch;
};

const GridAccess kGridAccesses[] = {
    {"store", [](Array2D& grid, int k, int p) { grid[k][p] = 1; }},
    {"const read",
     [](Array2D& grid, int k, int p) { static_cast<void>(std::as_const(grid)[k][p]); }},
};

TEST(ArraysDeathTest, GridIndexOutsideItsRangeStops) {
  struct Case {
    const char* what = "";
    int rows = 0;
    Cell at;
  };
  const Case cases[] = {
      {"row -1", 2, cell(-1, 0)},
      {"row 2 of 2", 2, cell(2, 0)},
      {"row 64 of 2, past the row array", 2, cell(64, 0)},
      {"row 0 of 0", 0, cell(0, 0)},
      {"element -1 of row 1", 2, cell(1, -1)},
      {"element 4 of row 0", 2, cell(0, 4)},
      {"element of row 0 inside row 1's block", 2, {0, index_of_next_rows_block}},
  };
  for (const Case& c : cases) {
    for (const auto& access : kGridAccesses) {
      EXPECT_EXIT(
          {
            std::optional<Array2D> grid;
            quietly([&] { grid.emplace(c.rows, 4); });
            const int p = c.at.element(*grid);
            stdout_to_stderr();
            access.touch(*grid, c.at.row, p);
          },
          ExitedWithCode(1), Eq(kStopAsRead))
          << c.what << ", " << access.what;
    }
  }
}

// No row or grid has a negative length, and optimised builds tell the compiler
// so. Where assertions are on, one that broke that would be caught at once.
TEST(ArraysDeathTest, NegativeLengthFailsItsAssertion) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off: a length is assumed never negative, not checked";
#else
  int element = 0;
  EXPECT_DEATH(checked_element(&element, 0, -1), "len >= 0");
#endif
}

}  // namespace
