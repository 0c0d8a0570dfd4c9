// Where an unchecked index would land, worked out by hand for layouts that
// real allocators give: glibc's gaps between blocks, blocks side by side (as
// jemalloc, mimalloc and tcmalloc place them), a next block lower (as under
// Wine) and 4-byte pointers, with objects next to each other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "landing.h"

namespace {

using diagram::Address;
using diagram::Landing;
using diagram::LandingKind;

constexpr LandingKind kAllocator = LandingKind::kAllocatorBytes;
constexpr LandingKind kUnshown = LandingKind::kUnshownBytes;
constexpr LandingKind kElements = LandingKind::kElements;
constexpr LandingKind kRowObject = LandingKind::kRowObject;
constexpr LandingKind kGrid = LandingKind::kGrid;
constexpr LandingKind kUnknown = LandingKind::kUnknown;
constexpr LandingKind kNoAddress = LandingKind::kNoAddress;
constexpr LandingKind kCount = LandingKind::kArrayCount;
constexpr LandingKind kSizeWord = LandingKind::kSizeWord;
constexpr LandingKind kRounding = LandingKind::kRounding;

// A run of blocks.size() rows of `cols` ints, every row drawn.
diagram::Run layout(Address grid, Address row_array, std::uint64_t row_size, std::int64_t cols,
                    const std::vector<Address>& blocks) {
  diagram::Run run;
  run.grid = grid;
  run.row_array = row_array;
  run.row_size = row_size;
  run.rows = static_cast<std::int64_t>(blocks.size());
  run.cols = cols;
  run.blocks = blocks;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    diagram::Row row;
    row.index = static_cast<std::int64_t>(k);
    row.object = row_array + k * row_size;
    row.block = blocks[k];
    run.drawn_rows.push_back(row);
  }
  return run;
}

Landing gap(std::int64_t first, std::int64_t last, LandingKind kind, std::uint64_t bytes) {
  Landing landing{first, last, kind};
  landing.bytes = bytes;
  return landing;
}

Landing elements(std::int64_t first, std::int64_t last, std::int64_t row, std::int64_t element) {
  Landing landing{first, last, kElements};
  landing.row = row;
  landing.element = element;
  return landing;
}

Landing row_object(std::int64_t index, std::int64_t row, std::uint64_t offset) {
  Landing landing{index, index, kRowObject};
  landing.row = row;
  landing.offset = offset;
  return landing;
}

Landing one(std::int64_t index, LandingKind kind) { return {index, index, kind}; }

Landing word(std::int64_t first, std::int64_t last, LandingKind kind) {
  return {first, last, kind};
}

// The same landing, its first access beginning in the gap before what it reaches.
Landing partly(Landing landing) {
  landing.straddles = true;
  return landing;
}

// The same stretch, longer than an int index reaches into it.
Landing cut(Landing landing) {
  landing.cut = true;
  return landing;
}

std::string describe(const std::vector<Landing>& landings) {
  std::string text;
  for (const Landing& l : landings) {
    text += "[" + std::to_string(l.first) + ".." + std::to_string(l.last) + " kind " +
            std::to_string(static_cast<int>(l.kind)) + " bytes " + std::to_string(l.bytes) +
            " row " + std::to_string(l.row) + " element " + std::to_string(l.element) + " offset " +
            std::to_string(l.offset) + (l.straddles ? " partly" : "") + (l.cut ? " cut" : "") +
            "] ";
  }
  return text;
}

struct RowCase {
  const char* layout;
  diagram::Run run;
  std::int64_t row;
  std::vector<Landing> past_end;
  std::vector<Landing> before_start;
};

// glibc: rows 16 bytes apart, new[]'s count before them, blocks in 32-byte
// chunks (each block's size word before it, 8 spare bytes after it), the
// output's buffer's 4112-byte chunk between the row array's chunk and row 0's block's.
const diagram::Run kGlibc = layout(0x7ffc0000, 0x1008, 16, 4, {0x2040, 0x2060});
// Side by side, as jemalloc gives them.
const diagram::Run kAdjacent = layout(0x7ffc0000, 0x1000, 16, 4, {0x2000, 0x2010});
// Under Wine row 1's block lay 78,304 bytes below row 0's.
const diagram::Run kLower = layout(0x7ffc0000, 0x1000, 16, 4, {0x40000, 0x40000 - 78304});
// 4-byte pointers, 2 ints a row: the grid, row 1's block, new[]'s count, the
// row array and row 0's block lie next to each other in that order.
const diagram::Run kTight = layout(0xfec, 0x1000, 8, 2, {0x1010, 0xff4});
// As kTight, but the count and the row array 2 bytes off an int of either block.
const diagram::Run kTightOff = layout(0xfec, 0x1002, 8, 2, {0x1014, 0xff4});
// Row 1's block so far above row 0's that only its first two ints have an index.
const diagram::Run kFarNext =
    layout(0x7ffd00000000, 0x1000, 16, 4, {0x10000000, 0x10000010 + 8589934568});
// Row 0's block so far below row 1's that the index before row 1's start
// reaching as far as an int can, INT_MIN, still lies in the gap.
const diagram::Run kFarPrevious =
    layout(0x7ffd00000000, 0x1000, 16, 4, {0x10000000, 0x10000010 + 8589934592});

// Row 1's block at the very top of the address space, row 0's near address 0.
const diagram::Run kAtTheEdges = layout(0x7ffd00000000, 0x1000, 16, 4, {0x4, 0xfffffffffffffff0});
// The stack further than any int index reaches.
const diagram::Run kFarStack = layout(0x7ffd00000000, 0x1000, 16, 4, {0x2010, 0x2030});

TEST(DiagramLandingTest, IndicesOutsideARowReachTheNearestObjectExactly) {
  const std::vector<RowCase> cases = {
      {"glibc, row 0",
       kGlibc,
       0,
       {gap(4, 5, kRounding, 8), gap(6, 7, kSizeWord, 8), elements(8, 11, 1, 0)},
       {gap(-1, -2, kSizeWord, 8), gap(-3, -1030, kUnshown, 4112), row_object(-1031, 1, 12)}},
      {"glibc, row 1",
       kGlibc,
       1,
       {gap(4, 5, kRounding, 8), gap(6, 536803303, kUnshown, 2147213192), one(536803304, kGrid)},
       {gap(-1, -2, kSizeWord, 8), gap(-3, -4, kRounding, 8), elements(-5, -8, 0, 3)}},
      {"side by side, row 0",
       kAdjacent,
       0,
       {elements(4, 7, 1, 0)},
       {gap(-1, -1016, kUnshown, 4064), row_object(-1017, 1, 12)}},
      {"side by side, row 1",
       kAdjacent,
       1,
       {gap(4, 536803323, kUnshown, 2147213280), one(536803324, kGrid)},
       {elements(-1, -4, 0, 3)}},
      {"next block lower, row 0",
       kLower,
       0,
       {gap(4, 536739839, kUnshown, 2146959344), one(536739840, kGrid)},
       {gap(-1, -19572, kAllocator, 78288), elements(-19573, -19576, 1, 3)}},
      {"next block lower, row 1",
       kLower,
       1,
       {gap(4, 19575, kAllocator, 78288), elements(19576, 19579, 0, 0)},
       {gap(-1, -44928, kUnshown, 179712), row_object(-44929, 1, 12)}},
      {"4-byte pointers, row 0", kTight, 0, {one(2, kUnknown)}, {row_object(-1, 1, 4)}},
      {"4-byte pointers, row 1", kTight, 1, {one(2, kCount)}, {one(-1, kGrid)}},
      {"row array off the ints, row 0",
       kTightOff,
       0,
       {one(2, kUnknown)},
       {partly(row_object(-1, 1, 4))}},
      {"row array off the ints, row 1", kTightOff, 1, {partly(one(2, kCount))}, {one(-1, kGrid)}},
      {"next block partly out of reach, row 0",
       kFarNext,
       0,
       {gap(4, 2147483645, kAllocator, 8589934568), elements(2147483646, 2147483647, 1, 0)},
       {gap(-1, -67107832, kUnshown, 268431328), row_object(-67107833, 1, 12)}},
      {"previous block just out of reach, row 1",
       kFarPrevious,
       1,
       {cut(gap(4, 2147483647, kUnshown, 8589934576))},
       {gap(-1, -2147483648, kAllocator, 8589934592)}},
      {"stack out of reach, row 1",
       kFarStack,
       1,
       {cut(
           gap(4, 2147483647, kUnshown, 8589934576))},  // the ints indices reach, not the whole way
       {gap(-1, -4, kAllocator, 16), elements(-5, -8, 0, 3)}},
      {"a block at the top of the address space, row 1",
       kAtTheEdges,
       1,
       {one(4, kNoAddress)},
       {cut(gap(-1, -2147483648, kUnshown, 8589934592))}},
      {"a block one int above address 0, row 0",
       kAtTheEdges,
       0,
       {gap(4, 1020, kUnshown, 4068), word(1021, 1022, kCount)},
       {one(-1, kUnknown)}},  // address 0, which the block at the top does not wrap round to
  };
  for (const RowCase& c : cases) {
    const std::vector<diagram::RowLandings> all = diagram::row_landings(c.run);
    ASSERT_EQ(all.size(), c.run.drawn_rows.size()) << c.layout;
    const diagram::RowLandings& row = all.at(static_cast<std::size_t>(c.row));
    EXPECT_EQ(row.row, c.row) << c.layout;
    EXPECT_EQ(row.past_end, c.past_end)
        << c.layout << "\n  got " << describe(row.past_end) << "\n  not " << describe(c.past_end);
    EXPECT_EQ(row.before_start, c.before_start)
        << c.layout << "\n  got " << describe(row.before_start) << "\n  not "
        << describe(c.before_start);
  }
}

struct GridCase {
  const char* layout;
  diagram::Run run;
  Landing past_end;
  Landing before_start;
};

TEST(DiagramLandingTest, OneRowObjectPastEitherEndOfTheRowArray) {
  const std::vector<GridCase> cases = {
      {"glibc: the output's buffer; the row array's size word", kGlibc, one(2, kUnshown),
       one(-1, kSizeWord)},
      {"side by side: partly new[]'s count", kAdjacent, one(2, kUnshown), partly(one(-1, kCount))},
      {"4-byte pointers", kTight, elements(2, 2, 0, 0), elements(-1, -1, 1, 1)},
      {"row array off the ints", kTightOff, partly(elements(2, 2, 0, 0)),
       partly(elements(-1, -1, 1, 1))},
      {"grid just below", layout(0xfe8, 0x1000, 16, 4, {0x3000}), one(1, kUnshown), one(-1, kGrid)},
  };
  for (const GridCase& c : cases) {
    const diagram::GridLandings grid = diagram::grid_landings(c.run);
    EXPECT_EQ(grid.past_end, c.past_end) << c.layout << ": " << describe({grid.past_end});
    EXPECT_EQ(grid.before_start, c.before_start)
        << c.layout << ": " << describe({grid.before_start});
  }
}

// A stretch's landing holds the whole of what it falls in, as the index field
// names it, however few of its bytes an int index reaches.
TEST(DiagramLandingTest, AStretchIsTheWholeOfWhatItFallsIn) {
  const diagram::Place buffer = diagram::row_landings(kGlibc).at(0).before_start.at(1).reach.place;
  EXPECT_EQ(buffer.first, 0x1028U);
  EXPECT_EQ(buffer.last, 0x2037U);
  EXPECT_EQ(buffer.below.kind, diagram::OwnerKind::kRowArray);
  EXPECT_EQ(buffer.above, (diagram::Owner{diagram::OwnerKind::kBlock, 0}));
  EXPECT_TRUE(buffer.likely_buffer);
  const Landing far = diagram::row_landings(kFarStack).at(1).past_end.at(0);
  EXPECT_EQ(far.bytes, 8589934576U);
  EXPECT_EQ(far.reach.place.bytes(), 0x7ffd00000000U - 0x2040U);
  EXPECT_EQ(far.reach.place.above.kind, diagram::OwnerKind::kGrid);
}

TEST(DiagramLandingTest, RowsWithoutABlockHaveNoLandings) {
  diagram::Run run = layout(0x7ffc0000, 0x1000, 16, 0, {});
  run.rows = 2;
  run.drawn_rows.resize(2);
  EXPECT_TRUE(diagram::row_landings(run).empty());
}

}  // namespace
