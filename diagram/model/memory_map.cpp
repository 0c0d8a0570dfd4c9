/*
 * Splits the whole address space into sorted, adjoining regions built from one run's addresses,
 * then answers what lies at an address or under an access. The constructor merges the blocks with
 * the other objects by address and hands them to add_object, which fills the gaps and folds evenly
 * spaced blocks into series. It compares an object with the last region only, so objects must
 * arrive in increasing address order. Lookups search the regions by halves and find a block within
 * its series by division, so a long series costs no more than a short one.
 */
#include "memory_map.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <tuple>

namespace diagram {

namespace {

constexpr Address kTop = std::numeric_limits<Address>::max();
// The smallest output buffer glibc gives standard output (a terminal's).
constexpr std::uint64_t kSmallestOutputBuffer = 1024;

// The row of a series' last block.
std::int64_t last_row(const Region& series) {
  // The count is cast before the multiplication so that a step of -1 counts down: first row 5,
  // three blocks and step -1 give row 3.
  return series.first_row + static_cast<std::int64_t>(series.count - 1) * series.row_step;
}

// Where a series' last block starts.
Address last_block(const Region& series) {
  return series.first + (series.count - 1) * series.stride;
}

// The rows in increasing order of their blocks' addresses.
std::vector<std::int64_t> rows_by_block(const Run& run) {
  // Without columns the order is empty, so the constructor adds no element regions.
  std::vector<std::int64_t> order(run.cols > 0 ? run.blocks.size() : 0);
  std::iota(order.begin(), order.end(), 0);
  const auto lower = [&run](std::int64_t a, std::int64_t b) {
    return run.blocks[static_cast<std::size_t>(a)] < run.blocks[static_cast<std::size_t>(b)];
  };
  if (!std::is_sorted(order.begin(), order.end(), lower)) {
    std::sort(order.begin(), order.end(), lower);
  }
  return order;
}

constexpr Owner kRowArray{OwnerKind::kRowArray, 0};
constexpr Owner block_of(std::int64_t row) { return {OwnerKind::kBlock, row}; }

// Whom a region belongs to, seen from a stretch beside it: a series' block
// nearest the stretch.
Owner owner_of(const Region& region, bool below_the_stretch) {
  switch (region.kind) {
    case LandingKind::kGrid:
      return {OwnerKind::kGrid, 0};
    case LandingKind::kRowObject:
      return kRowArray;
    case LandingKind::kArrayCount:
    case LandingKind::kSizeWord:
    case LandingKind::kRounding:
      return region.of;
    case LandingKind::kElements:
      // A series below the stretch touches it with its highest block, one above it with its
      // lowest. Rows 0 to 4 going up give row 4 from below and row 0 from above.
      return block_of(below_the_stretch ? last_row(region) : region.first_row);
    default:
      return {};
  }
}

// The words of glibc's chunks that the transcript's objects fix: the row
// array's size word and rounding, row 0's block's size word and the last
// block's rounding. The words between blocks lie in their series.
void add_chunk_words(const Run& run, const GlibcChunks& glibc, std::vector<Region>& words) {
  const std::uint64_t word = glibc.word;
  const Address allocation = run.row_array_allocation();
  words.push_back({allocation - word, allocation - 1, LandingKind::kSizeWord});
  words.back().of = kRowArray;
  words.back().value = glibc_size_word(glibc.row_array_chunk);
  words.back().chunk = glibc.row_array_chunk;
  // What the chunk has left after its size word and the array: a chunk of 48 with a word of 8 and
  // 36 bytes of array leaves 4. With none left no region is added, since its last byte would come
  // before its first.
  const std::uint64_t row_array_spare = glibc.row_array_chunk - word - run.row_array_bytes();
  if (row_array_spare > 0) {
    const Address end = allocation + run.row_array_bytes();
    words.push_back({end, end + (row_array_spare - 1), LandingKind::kRounding});
    words.back().of = kRowArray;
    words.back().chunk = glibc.row_array_chunk;
  }
  // Row 0's block is taken as the lowest and the last row's as the highest, so this holds only for
  // a layout with at least one block and blocks that rise with their rows.
  const Address first = run.blocks.front();
  words.push_back({first - word, first - 1, LandingKind::kSizeWord});
  words.back().of = block_of(0);
  words.back().value = glibc_size_word(glibc.block_chunk);
  words.back().chunk = glibc.block_chunk;
  const std::uint64_t spare = glibc.block_chunk - word - run.block_size();
  if (spare > 0) {
    const Address end = run.blocks.back() + run.block_size();
    words.push_back({end, end + (spare - 1), LandingKind::kRounding});
    words.back().of = block_of(run.rows - 1);
    words.back().chunk = glibc.block_chunk;
  }
}

}  // namespace

const char* landing_kind_name(LandingKind kind) {
  switch (kind) {
    case LandingKind::kAllocatorBytes:
      return "allocator";
    case LandingKind::kUnshownBytes:
      return "unshown";
    case LandingKind::kElements:
      return "element";
    case LandingKind::kRowObject:
      return "row-object";
    case LandingKind::kGrid:
      return "grid";
    case LandingKind::kArrayCount:
      return "array-count";
    case LandingKind::kSizeWord:
      return "size-word";
    case LandingKind::kRounding:
      return "rounding";
    case LandingKind::kNoAddress:
      return "no-address";
    case LandingKind::kUnknown:
      // There is no default, so a compiler that warns of unhandled enumerators points to a kind
      // added without a name.
      break;
  }
  return "unknown";
}

// Size words and rounding are left out although their place is fixed too, so a walk goes on
// through them to what lies beyond.
bool is_object(LandingKind kind) {
  return kind == LandingKind::kElements || kind == LandingKind::kRowObject ||
         kind == LandingKind::kGrid || kind == LandingKind::kArrayCount;
}

// Only the fields tied here are compared; a field added to the struct must be added here as well,
// or regions that differ in it count as equal.
bool Region::operator==(const Region& other) const {
  const auto tied = [](const Region& r) {
    return std::tie(r.first, r.last, r.kind, r.first_row, r.row_step, r.count, r.stride, r.word,
                    r.of, r.value, r.chunk, r.likely_buffer);
  };
  return tied(*this) == tied(other);
}

bool Place::operator==(const Place& other) const {
  const auto tied = [](const Place& p) {
    return std::tie(p.first, p.last, p.kind, p.row, p.of, p.value, p.chunk, p.below, p.above,
                    p.likely_buffer);
  };
  return tied(*this) == tied(other);
}

MemoryMap::MemoryMap(const Run& run) : block_size_(run.block_size()), glibc_(glibc_chunks(run)) {
  std::vector<Region> others;
  // A row size of 0 leaves out the grid, the count and the row array; row_size - 1 would wrap
  // round.
  if (run.row_size > 0) {
    others.push_back({run.grid, run.grid + (run.row_size - 1), LandingKind::kGrid});
  }
  if (run.row_size > 0 && run.row_array >= run.count_size()) {
    others.push_back({run.row_array_allocation(), run.row_array - 1, LandingKind::kArrayCount});
    others.back().of = kRowArray;
    others.back().value = static_cast<std::uint64_t>(run.rows);
  }
  if (run.rows > 0 && run.row_size > 0) {
    others.push_back({run.row_array, run.row_address(run.rows) - 1, LandingKind::kRowObject});
  }
  if (glibc_) {
    add_chunk_words(run, *glibc_, others);
  }
  std::sort(others.begin(), others.end(),
            [](const Region& a, const Region& b) { return a.first < b.first; });
  // Merges two sorted sequences: before each block go the other objects that start below it, and
  // after the last block whatever remains.
  auto other = others.begin();
  for (const std::int64_t k : rows_by_block(run)) {
    const Address block = run.blocks[static_cast<std::size_t>(k)];
    for (; other != others.end() && other->first < block; ++other) {
      add_object(*other);
    }
    add_object({block, block + (block_size_ - 1), LandingKind::kElements, k});
  }
  for (; other != others.end(); ++other) {
    add_object(*other);
  }
  if (regions_.empty()) {
    regions_.push_back({0, kTop, LandingKind::kUnknown});
  } else if (regions_.back().last != kTop) {
    // The rest up to the top is one unknown region. When the last object already ends at the top
    // there is none, as last + 1 would wrap to 0.
    regions_.push_back({regions_.back().last + 1, kTop, LandingKind::kUnknown});
  }
  // Comes last because it looks at the regions on both sides of a stretch.
  mark_likely_buffer();
}

// A block one stride on from the last series, its row one on in the series' direction.
bool MemoryMap::extends_series(const Region& block) const {
  const Region& series = regions_.back();
  if (series.kind != LandingKind::kElements) {
    return false;
  }
  const std::int64_t step = block.first_row - last_row(series);
  const Address stride = block.first - last_block(series);
  // A single block has no stride or direction yet, so the second one sets both, whatever the
  // distance. With rows 0 and 1 at 0x1000 and 0x1020, row 2 joins at 0x1040 but starts a new
  // region at 0x1060.
  return (step == 1 || step == -1) &&
         (series.count == 1 || (step == series.row_step && stride == series.stride));
}

void MemoryMap::add_object(const Region& object) {
  if (regions_.empty()) {
    if (object.first > 0) {
      regions_.push_back({0, object.first - 1, LandingKind::kUnknown});
    }
    regions_.push_back(object);
    return;
  }
  // Refers into the vector, so it must not be used after a push_back, which may move the regions.
  Region& before = regions_.back();
  if (object.kind == LandingKind::kElements && extends_series(object)) {
    // The step and the stride are measured from the series' last block, which depends on the
    // count, so the count is raised only afterwards.
    before.row_step = object.first_row - last_row(before);
    before.stride = object.first - last_block(before);
    ++before.count;
    before.last = object.last;
    // glibc's chunks put every block in one series, its stride one chunk.
    if (glibc_) {
      before.word = glibc_->word;
      before.chunk = glibc_->block_chunk;
      before.value = glibc_size_word(glibc_->block_chunk);
    }
    return;
  }
  if (before.last + 1 < object.first) {
    // Blocks of neighbouring rows can still miss a common series, for instance when the stride
    // changes; the gap between them is the allocator's all the same.
    const bool consecutive =
        before.kind == LandingKind::kElements && object.kind == LandingKind::kElements &&
        (object.first_row == last_row(before) + 1 || object.first_row + 1 == last_row(before));
    regions_.push_back({before.last + 1, object.first - 1,
                        consecutive ? LandingKind::kAllocatorBytes : LandingKind::kUnshownBytes});
  }
  regions_.push_back(object);
}

// On glibc's chunks, the stretch between the row array, made before line 1,
// and row 0's block, made after it, is where the first printf's output
// buffer would lie, when it is that large.
void MemoryMap::mark_likely_buffer() {
  if (!glibc_) {
    return;
  }
  // Leaves out the first and last regions, which lack a neighbour on one side. Owners are compared
  // rather than kinds, because the row array's rounding or row 0's size word may be what borders
  // the stretch.
  for (std::size_t i = 1; i + 1 < regions_.size(); ++i) {
    Region& stretch = regions_[i];
    if (stretch.kind == LandingKind::kUnshownBytes &&
        stretch.last - stretch.first + 1 >= kSmallestOutputBuffer &&
        owner_of(regions_[i - 1], true) == kRowArray &&
        owner_of(regions_[i + 1], false) == block_of(0)) {
      stretch.likely_buffer = true;
    }
  }
}

// At either end of the address space there is no neighbour, and that side's owner stays kNothing.
Place MemoryMap::stretch_at(std::size_t i) const {
  const Region& region = regions_[i];
  Place place{region.first, region.last, region.kind};
  if (i > 0) {
    place.below = owner_of(regions_[i - 1], true);
  }
  if (i + 1 < regions_.size()) {
    place.above = owner_of(regions_[i + 1], false);
  }
  place.likely_buffer = region.likely_buffer;
  return place;
}

Place MemoryMap::place_at(Address address) const {
  // Finds the first region that starts beyond the address; the one before it holds the address.
  // With starts 0, 0x1000 and 0x1020, address 0x1010 gives index 2, hence region 1.
  const auto after =
      std::upper_bound(regions_.begin(), regions_.end(), address,
                       [](Address a, const Region& region) { return a < region.first; });
  const auto i = static_cast<std::size_t>(std::distance(regions_.begin(), after)) - 1;
  const Region& region = regions_[i];  // the first region starts at 0
  if (region.kind != LandingKind::kElements) {
    if (region.kind == LandingKind::kUnshownBytes || region.kind == LandingKind::kAllocatorBytes ||
        region.kind == LandingKind::kUnknown) {
      return stretch_at(i);
    }
    Place place{region.first, region.last, region.kind};
    place.of = region.of;
    place.value = region.value;
    place.chunk = region.chunk;
    return place;
  }
  // A lone block has stride 0, so it must not be divided by. With blocks of 12 bytes, stride 32
  // and first 0x1000, address 0x102A is 42 bytes in: n is 1, the block starts at 0x1020, and byte
  // 10 is still an element.
  const std::uint64_t n = region.count > 1 ? (address - region.first) / region.stride : 0;
  const Address block = region.first + n * region.stride;
  const std::int64_t row = region.first_row + static_cast<std::int64_t>(n) * region.row_step;
  if (address - block < block_size_) {
    return {block, block + (block_size_ - 1), LandingKind::kElements, row};
  }
  Place between{block + block_size_, block + (region.stride - 1), LandingKind::kAllocatorBytes};
  // A next row always exists here, because the region ends with its last block's last byte.
  const Owner next = block_of(row + region.row_step);
  if (region.word == 0) {
    between.below = block_of(row);
    between.above = next;
    return between;
  }
  between.chunk = region.chunk;
  // The gap's top `word` bytes are the next block's size word, the rest this block's rounding.
  // With stride 32, word 8 and blocks of 12 bytes, bytes 12 to 23 are rounding and 24 to 31 the
  // size word.
  if (address - block >= region.stride - region.word) {
    between.first = block + (region.stride - region.word);
    between.kind = LandingKind::kSizeWord;
    between.of = next;
    between.value = region.value;
    return between;
  }
  between.last = block + (region.stride - region.word - 1);
  between.kind = LandingKind::kRounding;
  between.of = block_of(row);
  return between;
}

Reach MemoryMap::reach_of(Address address, std::uint64_t size) const {
  Reach reach{place_at(address)};
  const Place& first = reach.place;
  // The last byte is held at the top instead of wrapping round to low addresses. The size must be
  // at least 1, since size - 1 is unsigned.
  const Address last = size - 1 > kTop - address ? kTop : address + (size - 1);
  if (last <= first.last || first.last == kTop) {
    reach.partly = (address - first.first) % kIntSize != 0;
    return reach;
  }
  const Place next = place_at(first.last + 1);
  // An access that begins in a stretch or in rounding is reported as what follows; one that begins
  // in an object or a size word keeps that as its place, with the follower in `then`. Only the
  // next place is named, however far the access runs.
  if (!is_object(first.kind) && first.kind != LandingKind::kSizeWord) {
    return {next, true, std::nullopt};
  }
  reach.partly = (address - first.first) % kIntSize != 0;
  reach.then = next;
  return reach;
}

}  // namespace diagram
