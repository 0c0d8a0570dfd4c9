#include "memory_map.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <tuple>

namespace diagram {

namespace {

constexpr Address kTop = std::numeric_limits<Address>::max();

// The row of a series' last block.
std::int64_t last_row(const Region& series) {
  return series.first_row + static_cast<std::int64_t>(series.count - 1) * series.row_step;
}

// Where a series' last block starts.
Address last_block(const Region& series) {
  return series.first + (series.count - 1) * series.stride;
}

// The rows in increasing order of their blocks' addresses.
std::vector<std::int64_t> rows_by_block(const Run& run) {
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
    case LandingKind::kNoAddress:
      return "no-address";
    case LandingKind::kUnknown:
      break;
  }
  return "unknown";
}

bool Region::operator==(const Region& other) const {
  const auto tied = [](const Region& r) {
    return std::tie(r.first, r.last, r.kind, r.first_row, r.row_step, r.count, r.stride);
  };
  return tied(*this) == tied(other);
}

bool Place::operator==(const Place& other) const {
  return std::tie(first, last, kind, row) ==
         std::tie(other.first, other.last, other.kind, other.row);
}

MemoryMap::MemoryMap(const Run& run) : block_size_(run.block_size()) {
  std::vector<Region> others;
  if (run.row_size > 0) {
    others.push_back({run.grid, run.grid + (run.row_size - 1), LandingKind::kGrid});
  }
  if (run.rows > 0 && run.row_size > 0) {
    others.push_back({run.row_array, run.row_address(run.rows) - 1, LandingKind::kRowObject});
  }
  std::sort(others.begin(), others.end(),
            [](const Region& a, const Region& b) { return a.first < b.first; });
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
    regions_.push_back({regions_.back().last + 1, kTop, LandingKind::kUnknown});
  }
}

// A block one stride on from the last series, its row one on in the series' direction.
bool MemoryMap::extends_series(const Region& block) const {
  const Region& series = regions_.back();
  if (series.kind != LandingKind::kElements) {
    return false;
  }
  const std::int64_t step = block.first_row - last_row(series);
  const Address stride = block.first - last_block(series);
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
  Region& before = regions_.back();
  if (object.kind == LandingKind::kElements && extends_series(object)) {
    before.row_step = object.first_row - last_row(before);
    before.stride = object.first - last_block(before);
    ++before.count;
    before.last = object.last;
    return;
  }
  if (before.last + 1 < object.first) {
    const bool consecutive =
        before.kind == LandingKind::kElements && object.kind == LandingKind::kElements &&
        (object.first_row == last_row(before) + 1 || object.first_row + 1 == last_row(before));
    regions_.push_back({before.last + 1, object.first - 1,
                        consecutive ? LandingKind::kAllocatorBytes : LandingKind::kUnshownBytes});
  }
  regions_.push_back(object);
}

Place MemoryMap::place_at(Address address) const {
  const auto after =
      std::upper_bound(regions_.begin(), regions_.end(), address,
                       [](Address a, const Region& region) { return a < region.first; });
  const Region& region = *std::prev(after);  // the first region starts at 0
  if (region.kind != LandingKind::kElements) {
    return {region.first, region.last, region.kind, 0};
  }
  const std::uint64_t i = region.count > 1 ? (address - region.first) / region.stride : 0;
  const Address block = region.first + i * region.stride;
  if (address - block < block_size_) {
    return {block, block + (block_size_ - 1), LandingKind::kElements,
            region.first_row + static_cast<std::int64_t>(i) * region.row_step};
  }
  return {block + block_size_, block + (region.stride - 1), LandingKind::kAllocatorBytes, 0};
}

}  // namespace diagram
