#include "arrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "capture.h"
#include "trace_text.h"

namespace {

using trace::address;

// Rows and grids own their storage: a copy would release it twice.
static_assert(!std::is_copy_constructible_v<Array1D> && !std::is_copy_assignable_v<Array1D>);
static_assert(!std::is_copy_constructible_v<Array2D> && !std::is_copy_assignable_v<Array2D>);
// A row object is a pointer and an int, so rows side by side show the layout.
static_assert(sizeof(Array1D) == trace::kRowObjectSize);

std::vector<int> elements(const Array1D& row, int n) {
  std::vector<int> values;
  values.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    values.push_back(row[i]);
  }
  return values;
}

TEST(Array1DTest, TracesItsStorageThenItsDestruction) {
  for (const int n : {0, 1, 4}) {
    std::uintptr_t row_at = 0;
    std::uintptr_t first = 0;
    const std::string written = stdout_of([&] {
      Array1D row;
      row.Setlen(n);
      row_at = address(&row);
      first = n > 0 ? address(&row[0]) : 0;
    });
    EXPECT_EQ(written, trace::storage_line(row_at, first, n) + trace::kRowDestroyed)
        << "Setlen(" << n << ")";
  }
}

TEST(Array1DTest, RowWithoutSetlenWritesOnlyItsDestruction) {
  for (const int n : {0, 3}) {
    EXPECT_EQ(stdout_of([n] { const Array1D row(n); }), trace::kRowDestroyed)
        << "Array1D(" << n << ")";
  }
}

TEST(Array1DTest, ElementsStartAtZeroAndKeepWhatIsStored) {
  quietly([] {
    Array1D made(3);
    EXPECT_EQ(elements(made, 3), std::vector<int>(3, 0));

    Array1D row;
    row.Setlen(4);
    EXPECT_EQ(elements(row, 4), std::vector<int>(4, 0));
    for (int i = 0; i < 4; ++i) {
      row[i] = 10 * i + 1;
    }
    EXPECT_EQ(elements(row, 4), (std::vector<int>{1, 11, 21, 31}));

    row.Setlen(2);
    EXPECT_EQ(elements(row, 2), std::vector<int>(2, 0)) << "a second Setlen gives a fresh block";
  });
}

TEST(Array1DTest, FailedSetlenLeavesTheRowAsItWas) {
  quietly([] {
    Array1D row;
    row.Setlen(4);
    row[3] = 7;
    const std::string written =
        stdout_of([&] { EXPECT_THROW(row.Setlen(-1), std::bad_array_new_length); });
    EXPECT_EQ(written, "");
    EXPECT_EQ(row[3], 7);
  });
}

// A negative size fails as array allocation does, before any trace of the
// object that asked for it.
TEST(ArraysTest, NegativeSizeFailsBeforeAnyTrace) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string written;
  };
  const Case cases[] = {
      {"Array1D(-1)", [] { const Array1D row(-1); }, ""},
      {"Array2D(-1, 4)", [] { const Array2D grid(-1, 4); }, ""},
      // The temporary row itself is destroyed as the failure unwinds.
      {"Array1D().Setlen(-1)", [] { Array1D().Setlen(-1); }, trace::kRowDestroyed},
  };
  for (const Case& c : cases) {
    const std::string written =
        stdout_of([&] { EXPECT_THROW(c.make(), std::bad_array_new_length) << c.what; });
    EXPECT_EQ(written, c.written) << c.what;
  }
}

TEST(Array2DTest, TracesHeaderAndRowsThenDestruction) {
  struct Shape {
    int rows;
    int cols;
  };
  for (const Shape s : {Shape{2, 4}, Shape{0, 4}, Shape{1, 3}, Shape{3, 0}}) {
    SCOPED_TRACE(std::to_string(s.rows) + " x " + std::to_string(s.cols));
    std::string built;
    std::string destroyed;
    std::uintptr_t grid_at = 0;
    std::vector<std::uintptr_t> rows_at;
    std::vector<std::uintptr_t> blocks_at;
    quietly([&] {
      std::optional<Array2D> grid;
      built = stdout_of([&] { grid.emplace(s.rows, s.cols); });
      grid_at = address(&*grid);
      for (int i = 0; i < s.rows; ++i) {
        rows_at.push_back(address(&(*grid)[i]));
        blocks_at.push_back(s.cols > 0 ? address(&(*grid)[i][0]) : 0);
      }
      destroyed = stdout_of([&] { grid.reset(); });
    });

    // With no rows, row 0's address is known only from the trace itself.
    const std::uintptr_t row0 =
        s.rows > 0 ? rows_at[0] : trace::hex_after(trace::line(built, 1), ": ");
    std::string expected = trace::header(grid_at, row0);
    for (std::size_t i = 0; i < rows_at.size(); ++i) {
      EXPECT_EQ(rows_at[i], row0 + i * trace::kRowObjectSize) << "rows lie side by side";
      expected += trace::storage_line(rows_at[i], blocks_at[i], s.cols);
    }
    trace::expect_same_lines(built, expected);

    // The row lines are alike; their order is delete[]'s, last row first.
    std::string expected_destroyed = trace::kGridDestroyed;
    for (int i = 0; i < s.rows; ++i) {
      expected_destroyed += trace::kRowDestroyed;
    }
    EXPECT_EQ(destroyed, expected_destroyed);
  }
}

TEST(Array2DTest, CellsAreDistinctAndKeepTheirValues) {
  quietly([] {
    Array2D grid(2, 4);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(elements(grid[k], 4), std::vector<int>(4, 0)) << "row " << k;
      for (int p = 0; p < 4; ++p) {
        grid[k][p] = k * 4 + p;
      }
    }
    EXPECT_EQ(elements(grid[0], 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(elements(grid[1], 4), (std::vector<int>{4, 5, 6, 7}));
  });
}

// When a row cannot get its storage, the grid never exists: the rows already
// made are destroyed as its construction unwinds, but the grid's line is absent.
TEST(Array2DTest, FailedRowStorageUnwindsWithoutTheGridLine) {
  const std::string written =
      stdout_of([] { EXPECT_THROW({ const Array2D grid(2, -1); }, std::bad_array_new_length); });
  const std::uintptr_t grid_at = trace::hex_after(trace::line(written, 0), "this2");
  const std::uintptr_t row0 = trace::hex_after(trace::line(written, 1), ": ");
  trace::expect_same_lines(
      written, trace::header(grid_at, row0) + trace::kRowDestroyed + trace::kRowDestroyed);
}

// An index of any integer type, in range, reaches the element that the same
// value as an int reaches, through each operator[]: cells of a 2 x 128 grid,
// at indices every integer type holds.
template <typename Index>
void expect_same_cells_as_int(Array2D& grid) {
  const Array2D& same = grid;
  for (const int k : {0, 1}) {
    for (const int p : {0, 1, 64, 127}) {
      const auto row = static_cast<Index>(k);
      const auto element = static_cast<Index>(p);
      EXPECT_EQ(&grid[row][element], &grid[k][p]) << "cell (" << k << ", " << p << ")";
      EXPECT_EQ(&same[row][element], &same[k][p]) << "cell (" << k << ", " << p << "), const";
    }
  }
}

// Unscoped enumerations, taken as their underlying types: fixed, so that each value above
// is one of theirs.
enum ByteIndex : signed char {};
enum WideIndex : unsigned long long {};

TEST(ArraysTest, IndexOfAnyIntegerTypeInRangeReachesTheSameElementAsInt) {
  struct IndexType {
    const char* name;
    void (*expect_same_cells)(Array2D&);
  };
  const IndexType types[] = {
      {"signed char", expect_same_cells_as_int<signed char>},
      {"unsigned char", expect_same_cells_as_int<unsigned char>},
      {"char", expect_same_cells_as_int<char>},
      {"short", expect_same_cells_as_int<short>},
      {"unsigned short", expect_same_cells_as_int<unsigned short>},
      {"unsigned", expect_same_cells_as_int<unsigned>},
      {"long", expect_same_cells_as_int<long>},
      {"unsigned long", expect_same_cells_as_int<unsigned long>},
      {"long long", expect_same_cells_as_int<long long>},
      {"unsigned long long", expect_same_cells_as_int<unsigned long long>},
      {"char16_t", expect_same_cells_as_int<char16_t>},
      {"char32_t", expect_same_cells_as_int<char32_t>},
      {"wchar_t", expect_same_cells_as_int<wchar_t>},
      {"enum : signed char", expect_same_cells_as_int<ByteIndex>},
      {"enum : unsigned long long", expect_same_cells_as_int<WideIndex>},
  };
  quietly([&] {
    Array2D grid(2, 128);
    for (const IndexType& type : types) {
      SCOPED_TRACE(type.name);
      type.expect_same_cells(grid);
    }
  });
}

// GCC's and Clang's 128-bit integers, which std::is_integral counts only in the GNU dialects
// (-std=gnu++17), not under -std=c++17.
TEST(ArraysTest, IndexOf128BitTypeInRangeReachesTheSameElementAsInt) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Int128 = __int128;
  __extension__ using Uint128 = unsigned __int128;
  quietly([] {
    Array2D grid(2, 128);
    expect_same_cells_as_int<Int128>(grid);
    expect_same_cells_as_int<Uint128>(grid);
  });
#else
  GTEST_SKIP() << "this compiler has no 128-bit integer type";
#endif
}

// Both channels count: a transcript is lost when either could not write, and
// the loss is reported in one line on standard error with a failure status.
TEST(FinishTranscriptTest, FailsWhenEitherChannelCouldNotWrite) {
  struct Case {
    const char* what;
    std::function<void()> lose_output;
    std::function<void()> recover;
  };
  const Case cases[] = {
      // Flushed at once, so that only stdout's error flag remembers the loss.
      {"printf on a closed descriptor",
       [] {
         close_captured_stdout();
         std::printf("lost\n");
         std::fflush(stdout);
       },
       [] { std::clearerr(stdout); }},
      {"a stream insertion that failed", [] { std::cout.setstate(std::ios::badbit); },
       [] { std::cout.clear(); }},
  };
  const std::string prefix = "array2d_demo: cannot write the transcript to standard output: ";
  for (const Case& c : cases) {
    int status = 0;
    const std::string reported = stderr_of([&] {
      quietly([&] {
        c.lose_output();
        status = finish_transcript(EXIT_SUCCESS);
        c.recover();
      });
    });
    EXPECT_EQ(status, EXIT_FAILURE) << c.what;
    EXPECT_EQ(reported.rfind(prefix, 0), 0U) << c.what << ": " << reported;
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << c.what << ": " << reported;
  }
  EXPECT_EQ(stderr_of([] { quietly([] { EXPECT_EQ(finish_transcript(3), 3); }); }), "")
      << "nothing was lost: the status stands and nothing is reported";
}

}  // namespace
