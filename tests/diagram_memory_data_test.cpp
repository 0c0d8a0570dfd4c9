// The memory map as a page carries it: whole for any allocator that places
// blocks one after another, however many rows; for blocks scattered over
// more places than a page carries, only what lies about the drawn parts.

#include <gtest/gtest.h>

#include <string>

#include "address.h"
#include "memory_data.h"

namespace {

using diagram::Address;

// rows × 1 with row k's block at first_block + place(k) * 64; rows 0 to 2
// and the last two drawn, as Shown draws them.
template <typename Place>
diagram::Run run_of(std::int64_t rows, Address first_block, Place place) {
  diagram::Run run;
  run.grid = 0x7ffc00000000;
  run.row_array = 0x1000;
  run.row_size = 16;
  run.rows = rows;
  run.cols = 1;
  run.row_array_line = 2;
  for (std::int64_t k = 0; k < rows; ++k) {
    run.blocks.push_back(first_block + place(k) * 64);
  }
  for (const std::int64_t k : diagram::Shown(rows).indices()) {
    diagram::Row row;
    row.index = k;
    row.object = run.row_address(k);
    row.block = run.blocks[static_cast<std::size_t>(k)];
    run.drawn_rows.push_back(row);
  }
  return run;
}

std::string block_region(const diagram::Run& run, std::int64_t k) {
  const Address block = run.blocks[static_cast<std::size_t>(k)];
  return R"([")" + diagram::hex(block) + R"(",")" + diagram::hex(block + 3) + R"(","element",)" +
         std::to_string(k) + R"(,1,1,"0"])";
}

TEST(DiagramMemoryDataTest, BlocksOneAfterAnotherAreCarriedWhole) {
  const diagram::Run run =
      run_of(2000000, 0x55aa00000000, [](std::int64_t k) { return static_cast<Address>(k); });
  const std::string data = diagram::memory_data(run);
  EXPECT_EQ(data.find("not-carried"), std::string::npos);
  EXPECT_NE(data.find(R"(["55aa00000000","55aa07a11fc3","element",0,1,2000000,"40"])"),
            std::string::npos)
      << data;
  EXPECT_LT(data.size(), 1024U);
}

TEST(DiagramMemoryDataTest, ScatteredBlocksBeyondTheCapKeepWhatLiesAboutTheDrawnParts) {
  constexpr std::int64_t kRows = 3000;
  // Rows far apart in memory: no two consecutive rows side by side.
  const diagram::Run run = run_of(
      kRows, 0x55aa00000000, [](std::int64_t k) { return static_cast<Address>(k * 7919 % kRows); });
  const std::string whole = diagram::memory_data(run, 100000);
  EXPECT_EQ(whole.find("not-carried"), std::string::npos);
  const std::string capped = diagram::memory_data(run);
  EXPECT_NE(capped.find("not-carried"), std::string::npos);
  EXPECT_LT(capped.size(), whole.size() / 10);
  for (const std::int64_t k : {0, 1, 2, 2998, 2999}) {
    EXPECT_NE(capped.find(block_region(run, k)), std::string::npos) << "row " << k;
  }
  // Row 0's block is the lowest; beyond the bytes after it, the block 64 bytes on is kept too,
  // where row 0's note past its end reaches. The bytes name the blocks on either side.
  std::int64_t next = 0;
  while (run.blocks[static_cast<std::size_t>(next)] != 0x55aa00000040) {
    ++next;
  }
  EXPECT_NE(capped.find(R"(["55aa00000004","55aa0000003f","unshown",["block",0],["block",)" +
                        std::to_string(next) + R"(],"",0])"),
            std::string::npos)
      << capped.substr(0, 600);
  EXPECT_NE(capped.find(block_region(run, next)), std::string::npos) << "row " << next;
  EXPECT_EQ(capped.find(block_region(run, 3)), std::string::npos);
  EXPECT_NE(whole.find(block_region(run, 3)), std::string::npos);
}

// In glibc's chunks the page carries what the words need: new[]'s count, each size word's
// owner, value and chunk, the series' word, and what each stretch lies between.
TEST(DiagramMemoryDataTest, GlibcsWordsAreCarriedWithWhatTheirWordingNeeds) {
  diagram::Run run;
  run.grid = 0x7ffc00000000;
  run.row_array = 0x1008;
  run.row_size = 16;
  run.rows = 2;
  run.cols = 4;
  run.grid_line = 1;
  run.row_array_line = 2;
  run.blocks = {0x2040, 0x2060};
  const std::string data = diagram::memory_data(run);
  for (const char* region : {
           R"(["ff8","fff","size-word",["row-array"],"0x31",48])",
           R"(["1000","1007","array-count",2])",
           R"(["1028","2037","unshown",["row-array"],["block",0],"",1])",
           R"(["2038","203f","size-word",["block",0],"0x21",32])",
           R"(["2040","206f","element",0,1,2,"20",8,"0x21",32])",
           R"(["2070","2077","rounding",["block",1],32])",
           R"(["2078","7ffbffffffff","unshown",["block",1],["grid"],"128 TiB",0])",
       }) {
    EXPECT_NE(data.find(region), std::string::npos) << region << "\n" << data;
  }
  EXPECT_NE(data.find(R"("printLine":1)"), std::string::npos);
}

}  // namespace
