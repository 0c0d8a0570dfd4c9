// What lies at an address of a run, worked out by hand for the layouts that
// real allocators give (as in diagram_landing_test.cpp), for a block at the
// top of memory, and for rows a diagram leaves out, whose blocks are mapped
// all the same.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_map.h"

namespace {

using diagram::Address;
using diagram::LandingKind;
using diagram::Place;

constexpr Address kTop = ~Address{0};

// A run of blocks.size() rows of `cols` ints; the map needs no drawn rows.
diagram::Run layout(Address grid, Address row_array, std::uint64_t row_size, std::int64_t cols,
                    const std::vector<Address>& blocks) {
  diagram::Run run;
  run.grid = grid;
  run.row_array = row_array;
  run.row_size = row_size;
  run.rows = static_cast<std::int64_t>(blocks.size());
  run.cols = cols;
  run.blocks = blocks;
  return run;
}

Place block(Address first, Address last, std::int64_t row) {
  return {first, last, LandingKind::kElements, row};
}
Place other(Address first, Address last, LandingKind kind) { return {first, last, kind, 0}; }

std::string describe(const Place& place) {
  return std::to_string(place.first) + ".." + std::to_string(place.last) + " kind " +
         std::to_string(static_cast<int>(place.kind)) + " row " + std::to_string(place.row);
}

struct PlaceCase {
  const char* what;
  diagram::Run run;
  Address address;
  Place expected;
};

// glibc: blocks 32 bytes apart, 16 of ints and 16 of the allocator's.
const diagram::Run kGlibc = layout(0x7ffc0000, 0x1000, 16, 4, {0x2010, 0x2030});
// Seven rows of which a diagram draws 0, 1, 2, 5 and 6.
const diagram::Run kSeven =
    layout(0x7ffc0000, 0x1000, 16, 4, {0x2010, 0x2030, 0x2050, 0x2070, 0x2090, 0x20b0, 0x20d0});
// Row 2's block 64 bytes after row 1's, where the others are 32 apart.
const diagram::Run kBroken = layout(0x7ffc0000, 0x1000, 16, 4, {0x2010, 0x2030, 0x2070});
// Blocks counting down, as another allocator may place them: row 1's 32 bytes
// below row 0's, row 2's 64 below row 1's.
const diagram::Run kDown = layout(0x7ffc0000, 0x1000, 16, 4, {0x2070, 0x2050, 0x2010});

TEST(DiagramMemoryMapTest, EachAddressIsInTheObjectOrStretchThatHoldsIt) {
  constexpr LandingKind kAllocator = LandingKind::kAllocatorBytes;
  constexpr LandingKind kUnshown = LandingKind::kUnshownBytes;
  constexpr LandingKind kUnknown = LandingKind::kUnknown;
  const std::vector<PlaceCase> cases = {
      {"glibc: row 0's last byte", kGlibc, 0x201f, block(0x2010, 0x201f, 0)},
      {"glibc: the allocator's bytes between", kGlibc, 0x2020, other(0x2020, 0x202f, kAllocator)},
      {"glibc: row 1's block", kGlibc, 0x2030, block(0x2030, 0x203f, 1)},
      {"glibc: after the last block", kGlibc, 0x2040, other(0x2040, 0x7ffbffff, kUnshown)},
      {"glibc: the output's buffer's bytes", kGlibc, 0x1020, other(0x1020, 0x200f, kUnshown)},
      {"glibc: row 1's object", kGlibc, 0x1018, other(0x1000, 0x101f, LandingKind::kRowObject)},
      {"glibc: below the lowest object", kGlibc, 0xfff, other(0, 0xfff, kUnknown)},
      {"glibc: the grid", kGlibc, 0x7ffc000f, other(0x7ffc0000, 0x7ffc000f, LandingKind::kGrid)},
      {"glibc: above the highest object", kGlibc, kTop, other(0x7ffc0010, kTop, kUnknown)},
      {"side by side", layout(0x7ffc0000, 0x1000, 16, 4, {0x2000, 0x2010}), 0x2010,
       block(0x2010, 0x201f, 1)},
      {"next block lower: the allocator's bytes above row 1's",
       layout(0x7ffc0000, 0x1000, 16, 4, {0x40000, 0x40000 - 78304}), 0x2ce30,
       other(0x2ce30, 0x3ffff, kAllocator)},
      {"next block lower: row 0's block",
       layout(0x7ffc0000, 0x1000, 16, 4, {0x40000, 0x40000 - 78304}), 0x40004,
       block(0x40000, 0x4000f, 0)},
      {"4-byte pointers: row 1's block just below the row array",
       layout(0xff0, 0x1000, 8, 2, {0x1010, 0xff8}), 0xffc, block(0xff8, 0xfff, 1)},
      {"4-byte pointers: nothing above row 0's block", layout(0xff0, 0x1000, 8, 2, {0x1010, 0xff8}),
       0x1018, other(0x1018, kTop, kUnknown)},
      {"a block at the top of the address space",
       layout(0x7ffd00000000, 0x1000, 16, 4, {0x4, 0xfffffffffffffff0}), kTop,
       block(0xfffffffffffffff0, kTop, 1)},
      {"a block one int above address 0",
       layout(0x7ffd00000000, 0x1000, 16, 4, {0x4, 0xfffffffffffffff0}), 3, other(0, 3, kUnknown)},
      {"rows apart in memory though consecutive",
       layout(0x7ffd00000000, 0x1000, 16, 4, {0x4, 0xfffffffffffffff0}), 0x7ffd00000010,
       other(0x7ffd00000010, 0xffffffffffffffef, kUnshown)},
      {"a row left out of the drawing", kSeven, 0x2074, block(0x2070, 0x207f, 3)},
      {"after a row left out", kSeven, 0x2080, other(0x2080, 0x208f, kAllocator)},
      {"a stride that changes", kBroken, 0x2040, other(0x2040, 0x206f, kAllocator)},
      {"the block after it", kBroken, 0x2070, block(0x2070, 0x207f, 2)},
      {"counting down: the allocator's bytes between rows 1 and 0", kDown, 0x2060,
       other(0x2060, 0x206f, kAllocator)},
      {"counting down: the wider stride's bytes between rows 2 and 1", kDown, 0x2040,
       other(0x2020, 0x204f, kAllocator)},
      {"counting down: row 0's block", kDown, 0x2070, block(0x2070, 0x207f, 0)},
  };
  for (const PlaceCase& c : cases) {
    const Place found = diagram::MemoryMap(c.run).place_at(c.address);
    EXPECT_EQ(found, c.expected) << c.what << "\n  got " << describe(found) << "\n  not "
                                 << describe(c.expected);
  }
}

TEST(DiagramMemoryMapTest, BlocksOneStrideApartAreOneSeries) {
  diagram::Run many = layout(0x7ffc0000, 0x1000, 16, 1, {});
  constexpr std::int64_t kRows = 2000000;
  many.rows = kRows;
  for (std::int64_t k = 0; k < kRows; ++k) {
    many.blocks.push_back(0x55aa00000000 + static_cast<Address>(k) * 32);
  }
  const diagram::MemoryMap map(many);
  // Below, the row array, bytes up to the grid, the grid, bytes up to the blocks, the blocks,
  // above.
  ASSERT_EQ(map.regions().size(), 7U);
  const diagram::Region& blocks = map.regions()[5];
  EXPECT_EQ(blocks.kind, LandingKind::kElements);
  EXPECT_EQ(blocks.count, static_cast<std::uint64_t>(kRows));
  EXPECT_EQ(blocks.stride, 32U);
  constexpr Address kRow1234567 = 0x55aa00000000 + Address{32} * 1234567;
  EXPECT_EQ(map.place_at(kRow1234567 + 3), block(kRow1234567, kRow1234567 + 3, 1234567));
  // Rows counting down as the addresses rise are one series too, and a block
  // that is not the next row starts another.
  const diagram::MemoryMap lower(
      layout(0x7ffc0000, 0x1000, 16, 4, {0x2050, 0x2030, 0x2010, 0x2070}));
  // Below, the row array, bytes, rows 2 to 0, bytes, row 3, bytes, the grid, above.
  ASSERT_EQ(lower.regions().size(), 9U);
  EXPECT_EQ(lower.regions()[3].first_row, 2);
  EXPECT_EQ(lower.regions()[3].row_step, -1);
  EXPECT_EQ(lower.regions()[3].count, 3U);
  EXPECT_EQ(lower.regions()[4], (diagram::Region{0x2060, 0x206f, LandingKind::kUnshownBytes}));
}

}  // namespace
