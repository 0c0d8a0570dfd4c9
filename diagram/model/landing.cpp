#include "landing.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <tuple>

namespace diagram {

namespace {

// operator[] takes an int: no other index can be written.
constexpr std::int64_t kMaxIndex = INT_MAX;
constexpr std::uint64_t kMaxReach = std::uint64_t{1} << 31U;  // -INT_MIN

// An object of the run, as the heap or the stack holds it: bytes first to end - 1.
struct Known {
  enum class Kind { kBlock, kRowArray, kGrid };
  Address first = 0;
  Address end = 0;
  Kind kind = Kind::kBlock;
  std::int64_t row = 0;  // kBlock
};

// The grid, the row array when there are rows, then every block: each made
// when asked for, so that a run of millions of rows is walked without a copy.
class KnownObjects {
 public:
  explicit KnownObjects(const Run& run) : run_(run), row_array_(run.rows > 0 ? 1 : 0) {}

  [[nodiscard]] std::size_t size() const { return 1 + row_array_ + run_.blocks.size(); }
  [[nodiscard]] Known operator[](std::size_t i) const {
    if (i == 0) {
      return {run_.grid, run_.grid + run_.row_size, Known::Kind::kGrid, 0};
    }
    if (i < 1 + row_array_) {
      return {run_.row_array, run_.row_address(run_.rows), Known::Kind::kRowArray, 0};
    }
    const std::size_t k = i - 1 - row_array_;
    return {run_.blocks[k], run_.blocks[k] + run_.block_size(), Known::Kind::kBlock,
            static_cast<std::int64_t>(k)};
  }

 private:
  const Run& run_;
  std::size_t row_array_;
};

// One walk away from a row's block, past its end or before its start.
class Walk {
 public:
  Walk(const Run& run, const Row& row, int direction)
      : run_(run), row_(row), direction_(direction) {}

  [[nodiscard]] std::vector<Landing> landings(const KnownObjects& known) const;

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
  [[nodiscard]] Landing into(const Known& next, std::uint64_t step, bool straddles) const;
  [[nodiscard]] std::optional<Known> nearest(const KnownObjects& known, Address edge) const;
  [[nodiscard]] bool wraps(Address edge) const;

  const Run& run_;
  const Row& row_;
  int direction_;
};

// The object of the run nearest the edge in the walk's direction, if any.
std::optional<Known> Walk::nearest(const KnownObjects& known, Address edge) const {
  std::optional<Known> next;
  for (std::size_t i = 0; i < known.size(); ++i) {
    const Known object = known[i];
    // Below means wholly below: a block at the top, whose end wraps to 0, is not.
    const bool ahead =
        direction_ > 0 ? object.first >= edge : object.end <= edge && object.first < edge;
    const bool nearer =
        !next || (direction_ > 0 ? object.first < next->first : object.end > next->end);
    if (ahead && nearer) {
      next = object;
    }
  }
  return next;
}

// A block that ends at the top of the address space, or an edge less than an
// int above address 0, leaves the walk no address to go to: it never wraps.
bool Walk::wraps(Address edge) const {
  if (direction_ < 0) {
    return edge < kIntSize;
  }
  return edge < *row_.block || edge > ~Address{0} - (kIntSize - 1);
}

std::vector<Landing> Walk::landings(const KnownObjects& known) const {
  const Address edge = direction_ > 0 ? *row_.block + run_.block_size() : *row_.block;
  if (wraps(edge)) {
    return {{index(0), index(0), LandingKind::kNoAddress}};
  }
  const std::optional<Known> next = nearest(known, edge);
  if (!next) {
    return {{index(0), index(0), LandingKind::kUnknown}};
  }
  const std::uint64_t gap = direction_ > 0 ? next->first - edge : edge - next->end;
  const std::uint64_t whole_ints = gap / kIntSize;  // the steps that stay inside the gap
  std::vector<Landing> found;
  if (whole_ints > 0) {
    const bool consecutive = next->kind == Known::Kind::kBlock &&
                             (next->row == row_.index + 1 || next->row + 1 == row_.index);
    Landing stretch{index(0), index(std::min(whole_ints, kMaxReach) - 1),
                    consecutive ? LandingKind::kAllocatorBytes : LandingKind::kUnshownBytes};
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
    found.push_back(into(*next, whole_ints, gap % kIntSize != 0));
  }
  return found;
}

// What the step that first reaches `next` addresses, and for a block the
// steps after it through the whole block.
Landing Walk::into(const Known& next, std::uint64_t step, bool straddles) const {
  Landing landing{index(step), index(step)};
  landing.straddles = straddles;
  const Address reached = direction_ > 0 ? next.first : next.end - 1;  // a byte of next
  switch (next.kind) {
    case Known::Kind::kGrid:
      landing.kind = LandingKind::kGrid;
      break;
    case Known::Kind::kRowArray:
      landing.kind = LandingKind::kRowObject;
      landing.row = static_cast<std::int64_t>((reached - next.first) / run_.row_size);
      landing.offset = (reached - next.first) % run_.row_size / kIntSize * kIntSize;
      break;
    case Known::Kind::kBlock: {
      landing.kind = LandingKind::kElements;
      landing.row = next.row;
      landing.element = direction_ > 0 ? 0 : run_.cols - 1;
      const std::uint64_t more = straddles ? 0 : static_cast<std::uint64_t>(run_.cols) - 1;
      landing.last = fits(step + more) ? index(step + more) : limit();
      break;
    }
  }
  return landing;
}

// The row object arr[index] would be, at `at`, and what of the run lies there.
Landing grid_landing(const Run& run, std::int64_t index, Address at, const KnownObjects& known) {
  Landing landing{index, index, LandingKind::kUnknown};
  for (std::size_t i = 0; i < known.size(); ++i) {
    const Known object = known[i];
    if (object.kind == Known::Kind::kRowArray || object.end <= at ||
        object.first >= at + run.row_size) {
      continue;
    }
    if (object.kind == Known::Kind::kGrid) {
      landing.kind = LandingKind::kGrid;
      return landing;
    }
    const Address reached = std::max(at, object.first);
    landing.kind = LandingKind::kElements;
    landing.row = object.row;
    landing.element = static_cast<std::int64_t>((reached - object.first) / kIntSize);
    landing.straddles = (reached - object.first) % kIntSize != 0 || at < object.first;
    return landing;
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

std::vector<RowLandings> row_landings(const Run& run) {
  const KnownObjects known(run);
  std::vector<RowLandings> all;
  for (const Row& row : run.drawn_rows) {
    if (row.block) {
      all.push_back(
          {row.index, Walk(run, row, +1).landings(known), Walk(run, row, -1).landings(known)});
    }
  }
  return all;
}

GridLandings grid_landings(const Run& run) {
  const KnownObjects known(run);
  return {grid_landing(run, run.rows, run.row_address(run.rows), known),
          run.row_array >= run.row_size ? grid_landing(run, -1, run.row_address(-1), known)
                                        : Landing{-1, -1, LandingKind::kUnknown}};
}

}  // namespace diagram
