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
  [[nodiscard]] bool forward() const { return direction_ > 0; }
  [[nodiscard]] std::int64_t index(std::uint64_t step) const {
    return forward() ? run_.cols + static_cast<std::int64_t>(step)
                     : -1 - static_cast<std::int64_t>(step);
  }
  [[nodiscard]] bool fits(std::uint64_t step) const {
    return forward() ? static_cast<std::uint64_t>(run_.cols) + step <= kMaxIndex : step < kMaxReach;
  }
  // The last index operator[] could be given in this direction.
  [[nodiscard]] std::int64_t limit() const {
    return forward() ? kMaxIndex : -static_cast<std::int64_t>(kMaxReach);
  }
  [[nodiscard]] std::uint64_t steps_to(std::int64_t index) const {
    return static_cast<std::uint64_t>(forward() ? index - run_.cols : -1 - index);
  }
  // How many bytes from the edge the walk has gone once it is through `place`.
  [[nodiscard]] std::uint64_t through(const Place& place, Address edge) const {
    return forward() ? place.last - edge + 1 : edge - place.first;
  }
  [[nodiscard]] Landing stretch(const Place& place, std::uint64_t step, std::uint64_t end,
                                std::uint64_t walked, bool straddles) const;
  [[nodiscard]] Landing into(const Place& next, std::uint64_t step, bool straddles) const;
  [[nodiscard]] bool wraps(Address edge) const;

  const Run& run_;
  const Row& row_;
  int direction_;
};

// A block that ends at the top of the address space, or an edge less than an
// int above address 0, leaves the walk no address to go to: it never wraps.
bool Walk::wraps(Address edge) const {
  if (!forward()) {
    return edge < kIntSize;
  }
  return edge < *row_.block || edge > ~Address{0} - (kIntSize - 1);
}

std::vector<Landing> Walk::landings(const MemoryMap& map) const {
  const Address edge = forward() ? *row_.block + run_.block_size() : *row_.block;
  if (wraps(edge)) {
    return {{index(0), index(0), LandingKind::kNoAddress}};
  }
  std::vector<Landing> found;
  std::uint64_t step = 0;  // of the next index from the edge
  bool straddles = false;  // the next index's int begins in the place before
  Address at = forward() ? edge : edge - 1;
  for (;;) {
    const Place place = map.place_at(at);
    if (is_object(place.kind) || place.kind == LandingKind::kUnknown) {
      if (fits(step)) {
        found.push_back(into(place, step, straddles));
      }
      return found;
    }
    // A stretch or a word of the allocator's: the indices whose ints end in it.
    const std::uint64_t walked = through(place, edge);
    const std::uint64_t end = walked / kIntSize;
    if (end > step) {
      found.push_back(stretch(place, step, end, walked, straddles));
      if (found.back().cut) {
        return found;
      }
    }
    step = end;
    straddles = walked % kIntSize != 0;
    if (forward() ? place.last == ~Address{0} : place.first == 0) {
      if (fits(step)) {
        found.push_back({index(step), index(step), LandingKind::kNoAddress});
      }
      return found;
    }
    at = forward() ? place.last + 1 : place.first - 1;
  }
}

// Steps `step` to `end` - 1, in `place`, which ends `walked` bytes from the
// edge; cut where an int index ends.
Landing Walk::stretch(const Place& place, std::uint64_t step, std::uint64_t end,
                      std::uint64_t walked, bool straddles) const {
  Landing landing{index(step), index(end - 1), place.kind};
  landing.straddles = straddles;
  landing.reach = {place, straddles, std::nullopt};
  landing.bytes = place.bytes();
  if (!fits(end - 1)) {
    // Only the ints that an int index reaches, not the whole way through.
    landing.last = limit();
    landing.cut = true;
    const std::uint64_t near = walked - place.bytes();
    landing.bytes = (steps_to(landing.last) + 1) * kIntSize - near;
  }
  return landing;
}

// What the step that first reaches `next` addresses, and for a block or
// new[]'s count the steps after it through the whole of it.
Landing Walk::into(const Place& next, std::uint64_t step, bool straddles) const {
  Landing landing{index(step), index(step), next.kind};
  landing.straddles = straddles;
  landing.reach = {next, straddles, std::nullopt};
  const Address reached = forward() ? next.first : next.last;  // a byte of next
  const auto through_all = [&](std::uint64_t ints) {
    const std::uint64_t more = straddles ? 0 : ints - 1;
    landing.last = fits(step + more) ? index(step + more) : limit();
  };
  switch (next.kind) {
    case LandingKind::kRowObject:
      landing.row = static_cast<std::int64_t>((reached - next.first) / run_.row_size);
      landing.offset = (reached - next.first) % run_.row_size / kIntSize * kIntSize;
      break;
    case LandingKind::kElements:
      landing.row = next.row;
      landing.element = forward() ? 0 : run_.cols - 1;
      through_all(static_cast<std::uint64_t>(run_.cols));
      break;
    case LandingKind::kArrayCount:
      through_all(run_.count_size() / kIntSize);
      break;
    default:  // the grid, or memory the transcript does not show
      break;
  }
  return landing;
}

// The row object arr[index] would be, at `at`: what it reaches, as the index field finds it.
Landing grid_landing(const Run& run, std::int64_t index, Address at, const MemoryMap& map) {
  Landing landing{index, index};
  landing.reach = map.reach_of(at, run.row_size);
  const Place& place = landing.reach.place;
  landing.kind = place.kind;
  landing.straddles = landing.reach.partly;
  if (place.kind == LandingKind::kElements) {
    const Address reached = std::max(at, place.first);
    landing.row = place.row;
    landing.element = static_cast<std::int64_t>((reached - place.first) / kIntSize);
  }
  return landing;
}

}  // namespace

bool Landing::operator==(const Landing& other) const {
  const auto tied = [](const Landing& l) {
    return std::tie(l.first, l.last, l.kind, l.bytes, l.row, l.element, l.offset, l.straddles,
                    l.cut);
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
                                        : Landing{-1, -1, LandingKind::kNoAddress}};
}

GridLandings grid_landings(const Run& run) { return grid_landings(run, MemoryMap(run)); }

}  // namespace diagram
