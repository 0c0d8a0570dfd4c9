// What lies at an address of a run, worked out by hand for the layouts that
// real allocators give (as in diagram_landing_test.cpp), glibc's chunks with
// their words among them, for a block at the top of memory, and for rows a
// diagram leaves out, whose blocks are mapped all the same.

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

constexpr diagram::Owner kNothing{};
constexpr diagram::Owner kGridOwner{diagram::OwnerKind::kGrid, 0};
constexpr diagram::Owner kRowArray{diagram::OwnerKind::kRowArray, 0};
constexpr diagram::Owner block_of(std::int64_t row) { return {diagram::OwnerKind::kBlock, row}; }

Place block(Address first, Address last, std::int64_t row) {
  return {first, last, LandingKind::kElements, row};
}
Place other(Address first, Address last, LandingKind kind) { return {first, last, kind, 0}; }
// Bytes between objects, and the objects they lie between.
Place stretch(Address first, Address last, LandingKind kind, diagram::Owner below,
              diagram::Owner above, bool likely_buffer = false) {
  Place place{first, last, kind};
  place.below = below;
  place.above = above;
  place.likely_buffer = likely_buffer;
  return place;
}
Place count(Address first, Address last, std::uint64_t rows) {
  Place place{first, last, LandingKind::kArrayCount};
  place.of = kRowArray;
  place.value = rows;
  return place;
}
Place size_word(Address first, diagram::Owner of, std::uint64_t chunk) {
  Place place{first, first + 7, LandingKind::kSizeWord};
  place.of = of;
  place.value = chunk | 1U;
  place.chunk = chunk;
  return place;
}
Place rounding(Address first, Address last, diagram::Owner of, std::uint64_t chunk) {
  Place place{first, last, LandingKind::kRounding};
  place.of = of;
  place.chunk = chunk;
  return place;
}

std::string describe(const Place& place) {
  return std::to_string(place.first) + ".." + std::to_string(place.last) + " kind " +
         std::to_string(static_cast<int>(place.kind)) + " row " + std::to_string(place.row) +
         " of " + std::to_string(static_cast<int>(place.of.kind)) + "/" +
         std::to_string(place.of.row) + " value " + std::to_string(place.value) + " chunk " +
         std::to_string(place.chunk) + " between " +
         std::to_string(static_cast<int>(place.below.kind)) + "/" +
         std::to_string(place.below.row) + " and " +
         std::to_string(static_cast<int>(place.above.kind)) + "/" +
         std::to_string(place.above.row) + (place.likely_buffer ? " buffer" : "");
}

struct PlaceCase {
  const char* what;
  diagram::Run run;
  Address address;
  Place expected;
};

// glibc: the row array's allocation (new[]'s count, then two 16-byte row
// objects) in a 48-byte chunk, row 0's block after the output's buffer,
// blocks in 32-byte chunks: each 16 bytes past a chunk's start, its size word
// just before it, 8 spare bytes after it.
const diagram::Run kGlibc = layout(0x7ffc0000, 0x1008, 16, 4, {0x2040, 0x2060});
// As glibc's addresses, but row 1's block 48 bytes after row 0's: not glibc's chunks.
const diagram::Run kNotChunks = layout(0x7ffc0000, 0x1008, 16, 4, {0x2040, 0x2070});
// As glibc's, but 4064 bytes between the row array's chunk and row 0's block's, no buffer's:
// a size-class allocator's slots of glibc's chunk sizes.
const diagram::Run kSlots = layout(0x7ffc0000, 0x1008, 16, 4, {0x2010, 0x2030});
// Side by side, as jemalloc places them, the row array's allocation 16-byte aligned too.
const diagram::Run kAdjacent = layout(0x7ffc0000, 0x1008, 16, 4, {0x2000, 0x2010});
// Seven rows of which a diagram draws 0, 1, 2, 5 and 6, 32 bytes apart.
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
      {"glibc: row 0's last byte", kGlibc, 0x204f, block(0x2040, 0x204f, 0)},
      {"glibc: row 0's chunk's spare bytes", kGlibc, 0x2050,
       rounding(0x2050, 0x2057, block_of(0), 32)},
      {"glibc: row 1's size word", kGlibc, 0x205f, size_word(0x2058, block_of(1), 32)},
      {"glibc: row 1's block", kGlibc, 0x2060, block(0x2060, 0x206f, 1)},
      {"glibc: row 1's chunk's spare bytes", kGlibc, 0x2077,
       rounding(0x2070, 0x2077, block_of(1), 32)},
      {"glibc: after the last chunk", kGlibc, 0x2078,
       stretch(0x2078, 0x7ffbffff, kUnshown, block_of(1), kGridOwner)},
      {"glibc: the output's buffer's bytes", kGlibc, 0x1028,
       stretch(0x1028, 0x2037, kUnshown, kRowArray, block_of(0), true)},
      {"glibc: row 0's size word", kGlibc, 0x2038, size_word(0x2038, block_of(0), 32)},
      {"glibc: row 1's object", kGlibc, 0x1018, other(0x1008, 0x1027, LandingKind::kRowObject)},
      {"glibc: new[]'s count", kGlibc, 0x1007, count(0x1000, 0x1007, 2)},
      {"glibc: the row array's size word, of a 48-byte chunk", kGlibc, 0xff8,
       size_word(0xff8, kRowArray, 48)},
      {"glibc: below the lowest object", kGlibc, 0xff7,
       stretch(0, 0xff7, kUnknown, kNothing, kRowArray)},
      {"glibc: the grid", kGlibc, 0x7ffc000f, other(0x7ffc0000, 0x7ffc000f, LandingKind::kGrid)},
      {"glibc: above the highest object", kGlibc, kTop,
       stretch(0x7ffc0010, kTop, kUnknown, kGridOwner, kNothing)},
      {"slots of glibc's sizes, the blocks in pages apart: no size word", kSlots, 0x2008,
       stretch(0x1028, 0x200f, kUnshown, kRowArray, block_of(0))},
      {"not glibc's chunks: the allocator's bytes between blocks", kNotChunks, 0x2050,
       stretch(0x2050, 0x206f, kAllocator, block_of(0), block_of(1))},
      {"not glibc's chunks: no size word before row 0's block", kNotChunks, 0x2038,
       stretch(0x1028, 0x203f, kUnshown, kRowArray, block_of(0))},
      {"side by side", kAdjacent, 0x2010, block(0x2010, 0x201f, 1)},
      {"side by side: no size word before the row array", kAdjacent, 0xff8,
       stretch(0, 0xfff, kUnknown, kNothing, kRowArray)},
      {"next block lower: the allocator's bytes above row 1's",
       layout(0x7ffc0000, 0x1000, 16, 4, {0x40000, 0x40000 - 78304}), 0x2ce30,
       stretch(0x2ce30, 0x3ffff, kAllocator, block_of(1), block_of(0))},
      {"next block lower: row 0's block",
       layout(0x7ffc0000, 0x1000, 16, 4, {0x40000, 0x40000 - 78304}), 0x40004,
       block(0x40000, 0x4000f, 0)},
      {"4-byte pointers: row 1's block just below new[]'s count",
       layout(0xfec, 0x1000, 8, 2, {0x1010, 0xff4}), 0xff8, block(0xff4, 0xffb, 1)},
      {"4-byte pointers: new[]'s count, one pointer wide",
       layout(0xfec, 0x1000, 8, 2, {0x1010, 0xff4}), 0xffc, count(0xffc, 0xfff, 2)},
      {"4-byte pointers: nothing above row 0's block", layout(0xfec, 0x1000, 8, 2, {0x1010, 0xff4}),
       0x1018, stretch(0x1018, kTop, kUnknown, block_of(0), kNothing)},
      {"a block at the top of the address space",
       layout(0x7ffd00000000, 0x1000, 16, 4, {0x4, 0xfffffffffffffff0}), kTop,
       block(0xfffffffffffffff0, kTop, 1)},
      {"a block one int above address 0",
       layout(0x7ffd00000000, 0x1000, 16, 4, {0x4, 0xfffffffffffffff0}), 3,
       stretch(0, 3, kUnknown, kNothing, block_of(0))},
      {"rows apart in memory though consecutive",
       layout(0x7ffd00000000, 0x1000, 16, 4, {0x4, 0xfffffffffffffff0}), 0x7ffd00000010,
       stretch(0x7ffd00000010, 0xffffffffffffffef, kUnshown, kGridOwner, block_of(1))},
      {"a row left out of the drawing", kSeven, 0x2074, block(0x2070, 0x207f, 3)},
      {"after a row left out", kSeven, 0x2080,
       stretch(0x2080, 0x208f, kAllocator, block_of(3), block_of(4))},
      {"a stride that changes", kBroken, 0x2040,
       stretch(0x2040, 0x206f, kAllocator, block_of(1), block_of(2))},
      {"the block after it", kBroken, 0x2070, block(0x2070, 0x207f, 2)},
      {"counting down: the allocator's bytes between rows 1 and 0", kDown, 0x2060,
       stretch(0x2060, 0x206f, kAllocator, block_of(1), block_of(0))},
      {"counting down: the wider stride's bytes between rows 2 and 1", kDown, 0x2040,
       stretch(0x2020, 0x204f, kAllocator, block_of(2), block_of(1))},
      {"counting down: row 0's block", kDown, 0x2070, block(0x2070, 0x207f, 0)},
  };
  for (const PlaceCase& c : cases) {
    const Place found = diagram::MemoryMap(c.run).place_at(c.address);
    EXPECT_EQ(found, c.expected) << c.what << "\n  got " << describe(found) << "\n  not "
                                 << describe(c.expected);
  }
}

// What an access of a row object's size or an int's reaches, on the row array's edges.
TEST(DiagramMemoryMapTest, AnAccessReachesWhatLiesAtItsFirstByteAndWhatItRunsOnInto) {
  const diagram::MemoryMap glibc(kGlibc);
  // arr[-1]: over the row array's size word and new[]'s count.
  const diagram::Reach below = glibc.reach_of(0xff8, 16);
  EXPECT_EQ(below.place, size_word(0xff8, kRowArray, 48)) << describe(below.place);
  EXPECT_FALSE(below.partly);
  ASSERT_TRUE(below.then.has_value());
  EXPECT_EQ(*below.then, count(0x1000, 0x1007, 2)) << describe(*below.then);
  // arr[2]: in the output's buffer's stretch, wholly.
  const diagram::Reach past = glibc.reach_of(0x1028, 16);
  EXPECT_EQ(past.place.kind, LandingKind::kUnshownBytes);
  EXPECT_FALSE(past.then.has_value());
  // Without glibc's words, arr[-1] begins in memory not shown and runs into the count: partly.
  const diagram::Reach adjacent = diagram::MemoryMap(kAdjacent).reach_of(0xff8, 16);
  EXPECT_EQ(adjacent.place, count(0x1000, 0x1007, 2)) << describe(adjacent.place);
  EXPECT_TRUE(adjacent.partly);
  EXPECT_FALSE(adjacent.then.has_value());
  // An int that begins two bytes into an element reaches it partly.
  const diagram::Reach off = glibc.reach_of(0x2042, 4);
  EXPECT_EQ(off.place, block(0x2040, 0x204f, 0));
  EXPECT_TRUE(off.partly);
}

TEST(DiagramMemoryMapTest, BlocksOneStrideApartAreOneSeries) {
  diagram::Run many = layout(0x7ffc0000, 0x1000, 16, 1, {});
  constexpr std::int64_t kRows = 2000000;
  many.rows = kRows;
  for (std::int64_t k = 0; k < kRows; ++k) {
    many.blocks.push_back(0x55aa00000000 + static_cast<Address>(k) * 32);
  }
  const diagram::MemoryMap map(many);
  // Below, new[]'s count, the row array, bytes up to the grid, the grid, bytes up to the
  // blocks, the blocks, above.
  ASSERT_EQ(map.regions().size(), 8U);
  const diagram::Region& blocks = map.regions()[6];
  EXPECT_EQ(blocks.kind, LandingKind::kElements);
  EXPECT_EQ(blocks.count, static_cast<std::uint64_t>(kRows));
  EXPECT_EQ(blocks.stride, 32U);
  constexpr Address kRow1234567 = 0x55aa00000000 + Address{32} * 1234567;
  EXPECT_EQ(map.place_at(kRow1234567 + 3), block(kRow1234567, kRow1234567 + 3, 1234567));
  // In glibc's chunks the bytes between two blocks of the series are the first's
  // spare bytes and the next one's size word: five rows of one int, in chunks of 32
  // bytes, the row array's of 96, the output's buffer's of 4112 between.
  diagram::Run five = layout(0x7ffc0000, 0x1008, 16, 1, {});
  for (Address k = 0; k < 5; ++k) {
    five.blocks.push_back(0x1000 + 96 + 4112 + 32 * k);
  }
  five.rows = 5;
  const diagram::MemoryMap chunks(five);
  ASSERT_TRUE(chunks.glibc().has_value());
  const Address row3 = five.blocks[3];
  EXPECT_EQ(chunks.place_at(row3 + 4), rounding(row3 + 4, row3 + 23, block_of(3), 32));
  EXPECT_EQ(chunks.place_at(row3 + 31), size_word(row3 + 24, block_of(4), 32));
  // Below, the row array's size word, new[]'s count, the row array (which fills its chunk),
  // the output's buffer, row 0's size word, the blocks, the last one's spare bytes, bytes up
  // to the grid, the grid, above.
  EXPECT_EQ(chunks.regions().size(), 11U);
  // Rows counting down as the addresses rise are one series too, and a block
  // that is not the next row starts another.
  const diagram::MemoryMap lower(
      layout(0x7ffc0000, 0x1000, 16, 4, {0x2050, 0x2030, 0x2010, 0x2070}));
  // Below, new[]'s count, the row array, bytes, rows 2 to 0, bytes, row 3, bytes, the grid,
  // above.
  ASSERT_EQ(lower.regions().size(), 10U);
  EXPECT_EQ(lower.regions()[4].first_row, 2);
  EXPECT_EQ(lower.regions()[4].row_step, -1);
  EXPECT_EQ(lower.regions()[4].count, 3U);
  EXPECT_EQ(lower.regions()[5], (diagram::Region{0x2060, 0x206f, LandingKind::kUnshownBytes}));
}

}  // namespace
