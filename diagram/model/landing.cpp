#include "landing.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace diagram {

namespace {

// operator[] takes an int: no other index can be written.
constexpr std::int64_t kMaxIndex = INT_MAX;
constexpr std::uint64_t kMaxReach = std::uint64_t{1} << 31U;  // -INT_MIN

// One walk away from a row's block, past its end or before its start.
class Walk {
 public:
  Walk(const Run& run, const Row& row, int direction)
      : run_(run), row_(row), direction_(direction) {}

  [[nodiscard]] std::vector<Landing> landings(const MemoryMap& map) const;

 private:
  [[nodiscard]] std::int64_t index(std::uint64_t step) const {
    return direction_ > 0 ? run_.cols + static_cast<std::int64_t>(step)
                          : -1 - static_cast<std::int64_t>(step);
  }
  [[nodiscard]] bool fits(std::uint64_t step) const {
    return direction_ > 0 ? static_cast<std::uint64_t>(run_.cols) + step <= kMaxIndex
                          : step < kMaxReach;
  }
  // The last index operator[] could be given in this direction.
  [[nodiscard]] std::int64_t limit() const {
    return direction_ > 0 ? kMaxIndex : -static_cast<std::int64_t>(kMaxReach);
  }
  [[nodiscard]] Landing into(const Place& next, std::uint64_t step, bool straddles) const;
  [[nodiscard]] bool wraps(Address edge) const;

  const Run& run_;
  const Row& row_;
  int direction_;
};

// A block that ends at the top of the address space, or an edge less than an
// int above address 0, leaves the walk no address to go to: it never wraps.
bool Walk::wraps(Address edge) const {
  if (direction_ < 0) {
    return edge < kIntSize;
  }
  return edge < *row_.block || edge > ~Address{0} - (kIntSize - 1);
}

bool is_stretch(LandingKind kind) {
  return kind == LandingKind::kAllocatorBytes || kind == LandingKind::kUnshownBytes;
}

std::vector<Landing> Walk::landings(const MemoryMap& map) const {
  const Address edge = direction_ > 0 ? *row_.block + run_.block_size() : *row_.block;
  if (wraps(edge)) {
    return {{index(0), index(0), LandingKind::kNoAddress}};
  }
  // The stretch beside the block, if any, and the object beyond it.
  const Place beside = map.place_at(direction_ > 0 ? edge : edge - 1);
  if (beside.kind == LandingKind::kUnknown) {
    return {{index(0), index(0), LandingKind::kUnknown}};
  }
  const bool stretch_beside = is_stretch(beside.kind);
  const Place next = !stretch_beside  ? beside
                     : direction_ > 0 ? map.place_at(beside.last + 1)
                                      : map.place_at(beside.first - 1);
  const std::uint64_t gap = stretch_beside ? beside.last - beside.first + 1 : 0;
  const std::uint64_t whole_ints = gap / kIntSize;  // the steps that stay inside the gap
  std::vector<Landing> found;
  if (whole_ints > 0) {
    Landing stretch{index(0), index(std::min(whole_ints, kMaxReach) - 1), beside.kind};
    stretch.bytes = gap;
    if (!fits(whole_ints - 1)) {
      // Only the ints that an int index reaches, not the whole way to next.
      stretch.last = limit();
      const auto reached = static_cast<std::uint64_t>(
          direction_ > 0 ? stretch.last - stretch.first : stretch.first - stretch.last);
      stretch.bytes = (reached + 1) * kIntSize;
      return {stretch};
    }
    found.push_back(stretch);
  }
  if (fits(whole_ints)) {
    found.push_back(into(next, whole_ints, gap % kIntSize != 0));
  }
  return found;
}

// What the step that first reaches `next` addresses, and for a block the
// steps after it through the whole block.
Landing Walk::into(const Place& next, std::uint64_t step, bool straddles) const {
  Landing landing{index(step), index(step), next.kind};
  landing.straddles = straddles;
  const Address reached = direction_ > 0 ? next.first : next.last;  // a byte of next
  switch (next.kind) {
    case LandingKind::kRowObject:
      landing.row = static_cast<std::int64_t>((reached - next.first) / run_.row_size);
      landing.offset = (reached - next.first) % run_.row_size / kIntSize * kIntSize;
      break;
    case LandingKind::kElements: {
      landing.row = next.row;
      landing.element = direction_ > 0 ? 0 : run_.cols - 1;
      const std::uint64_t more = straddles ? 0 : static_cast<std::uint64_t>(run_.cols) - 1;
      landing.last = fits(step + more) ? index(step + more) : limit();
      break;
    }
    default:  // the grid: beyond a stretch there is always an object
      break;
  }
  return landing;
}

// The row object arr[index] would be, at `at`, and the first object of the
// run (never the row array, which it lies just outside of) among its bytes.
Landing grid_landing(const Run& run, std::int64_t index, Address at, const MemoryMap& map) {
  Landing landing{index, index, LandingKind::kUnknown};
  Place piece = map.place_at(at);
  const bool between = is_stretch(piece.kind) || piece.kind == LandingKind::kUnknown;
  if (between && piece.last - at < run.row_size - 1 && piece.last != ~Address{0}) {
    piece = map.place_at(piece.last + 1);
  }
  if (piece.kind == LandingKind::kGrid) {
    landing.kind = LandingKind::kGrid;
  } else if (piece.kind == LandingKind::kElements) {
    const Address reached = std::max(at, piece.first);
    landing.kind = LandingKind::kElements;
    landing.row = piece.row;
    landing.element = static_cast<std::int64_t>((reached - piece.first) / kIntSize);
    landing.straddles = (reached - piece.first) % kIntSize != 0 || at < piece.first;
  }
  return landing;
}

}  // namespace

bool Landing::operator==(const Landing& other) const {
  const auto tied = [](const Landing& l) {
    return std::tie(l.first, l.last, l.kind, l.bytes, l.row, l.element, l.offset, l.straddles);
  };
  return tied(*this) == tied(other);
}

std::vector<RowLandings> row_landings(const Run& run, const MemoryMap& map) {
  std::vector<RowLandings> all;
  for (const Row& row : run.drawn_rows) {
    if (row.block) {
      all.push_back(
          {row.index, Walk(run, row, +1).landings(map), Walk(run, row, -1).landings(map)});
    }
  }
  return all;
}

std::vector<RowLandings> row_landings(const Run& run) { return row_landings(run, MemoryMap(run)); }

GridLandings grid_landings(const Run& run, const MemoryMap& map) {
  return {grid_landing(run, run.rows, run.row_address(run.rows), map),
          run.row_array >= run.row_size ? grid_landing(run, -1, run.row_address(-1), map)
                                        : Landing{-1, -1, LandingKind::kUnknown}};
}

GridLandings grid_landings(const Run& run) { return grid_landings(run, MemoryMap(run)); }

}  // namespace diagram
