// Bad indices, at each level, through both operator[]s: the modifiable one
// (storing) and the const one (reading). Each access runs in a child process
// whose standard output is sent to standard error, so the match below is all
// the child writes after its objects are built: the message alone, with no
// destruction line after it, and exit status 1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// An index of a type other than int reaches a 4 x 4 grid four ways: as the row
// index and as the element index, each storing and reading through const.
struct IndexAccess {
  const char* what;
  std::function<void(Array2D&)> touch;
};

struct OtherIndexCase {
  std::string what;
  std::vector<IndexAccess> accesses;
};

template <typename Index>
OtherIndexCase other_index(const char* type, const char* value, Index i) {
  return {std::string(type) + " " + value,
          {{"row index, store", [i](Array2D& grid) { grid[i][0] = 1; }},
           {"row index, const read",
            [i](Array2D& grid) { static_cast<void>(std::as_const(grid)[i][0]); }},
           {"element index, store", [i](Array2D& grid) { grid[0][i] = 1; }},
           {"element index, const read",
            [i](Array2D& grid) { static_cast<void>(std::as_const(grid)[0][i]); }}}};
}

// Each case's every access, on a 4 x 4 grid: the message alone, and exit status 1.
void expect_each_stops(const std::vector<OtherIndexCase>& cases) {
  for (const OtherIndexCase& c : cases) {
    for (const IndexAccess& access : c.accesses) {
      EXPECT_EXIT(
          {
            std::optional<Array2D> grid;
            quietly([&] { grid.emplace(4, 4); });
            stdout_to_stderr();
            access.touch(*grid);
          },
          ExitedWithCode(1), Eq(kStopAsRead))
          << c.what << ", " << access.what;
    }
  }
}

constexpr unsigned long long kTwoTo32 = 1ULL << 32U;

// Unscoped enumerations, checked in their underlying types: each has a value beyond int, and
// the fixed ones a value that an int would hold as 0.
enum BigIndex : unsigned long long { kBigTwoTo32 = kTwoTo32 };
enum SignedIndex : long long { kSignedMinusOne = -1, kSignedTwoTo32 = kTwoTo32 };
enum PlainIndex { kPlainMinusOne = -1, kPlainLen = 4 };  // int's values: int, in GCC and Clang

// Each value is out of range for a length of 4 in its own type, and most would land in range
// if narrowed to int first: 2^32 as 0, 2^32 + 1 as 1, SIZE_MAX as -1 and so on. An enumeration
// stops where its underlying type does, on the row beside it.
TEST(ArraysDeathTest, IndexOfAnyIntegerTypeOutsideItsRangeStops) {
  constexpr long long kIntMaxPlusOne = static_cast<long long>(INT_MAX) + 1;
  expect_each_stops({
      other_index<signed char>("signed char", "-1", -1),
      other_index<short>("short", "-1", -1),
      other_index<long>("long", "-1", -1),
      other_index<long long>("long long", "-1", -1),
      other_index<std::ptrdiff_t>("ptrdiff_t", "-1", -1),
      other_index<long long>("long long", "LLONG_MIN", std::numeric_limits<long long>::min()),
      other_index<unsigned char>("unsigned char", "len", 4),
      other_index<unsigned short>("unsigned short", "len", 4),
      other_index<unsigned>("unsigned", "len", 4U),
      other_index<long>("long", "len", 4L),
      other_index<std::size_t>("size_t", "len", 4),
      other_index<unsigned>("unsigned", "INT_MAX + 1", static_cast<unsigned>(kIntMaxPlusOne)),
      other_index<long long>("long long", "INT_MAX + 1", kIntMaxPlusOne),
      other_index<unsigned>("unsigned", "UINT_MAX", UINT_MAX),
      other_index<long long>("long long", "UINT_MAX", UINT_MAX),
      other_index<long long>("long long", "2^32", static_cast<long long>(kTwoTo32)),
      other_index<std::size_t>("size_t", "2^32", kTwoTo32),
      other_index<unsigned long long>("unsigned long long", "2^32 + 1", kTwoTo32 + 1),
      other_index<std::int64_t>("int64_t", "2^32 + 1", static_cast<std::int64_t>(kTwoTo32 + 1)),
      other_index<std::size_t>("size_t", "SIZE_MAX", SIZE_MAX),
      other_index<unsigned long long>("unsigned long long", "2^32", kTwoTo32),
      other_index<BigIndex>("enum : unsigned long long", "2^32", kBigTwoTo32),
      other_index<SignedIndex>("enum : long long", "-1", kSignedMinusOne),
      other_index<SignedIndex>("enum : long long", "2^32", kSignedTwoTo32),
      other_index<int>("int", "-1", -1),
      other_index<PlainIndex>("enum", "-1", kPlainMinusOne),
      other_index<PlainIndex>("enum", "len", kPlainLen),
  });
}

// GCC's and Clang's 128-bit integers, wider than any standard type, which std::is_integral
// counts only in the GNU dialects (-std=gnu++17), not under -std=c++17.
TEST(ArraysDeathTest, IndexOf128BitTypeOutsideItsRangeStops) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Int128 = __int128;
  __extension__ using Uint128 = unsigned __int128;
  constexpr Uint128 kTwoTo64 = Uint128{1} << 64U;  // narrowed to long long or int, 0
  expect_each_stops({
      other_index<Int128>("__int128", "-1", -1),
      other_index<Int128>("__int128", "2^32", Int128{kTwoTo32}),
      other_index<Int128>("__int128", "2^64", static_cast<Int128>(kTwoTo64)),
      other_index<Int128>("__int128", "minimum", std::numeric_limits<Int128>::min()),
      other_index<Uint128>("unsigned __int128", "len", 4),
      other_index<Uint128>("unsigned __int128", "2^64 + 1", kTwoTo64 + 1),
      other_index<Uint128>("unsigned __int128", "maximum", std::numeric_limits<Uint128>::max()),
  });
#else
  GTEST_SKIP() << "this compiler has no 128-bit integer type";
#endif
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
