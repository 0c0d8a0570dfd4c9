#include "probe.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "timeline.h"

namespace diagram {

namespace {

constexpr Address kTop = std::numeric_limits<Address>::max();

// base + index * size, where it lies in the address space with its size bytes.
struct Offset {
  Bound bound = Bound::kWithin;
  Address address = 0;
};
Offset offset(Address base, const IndexValue& index, std::uint64_t size) {
  if (index.negative) {
    return index.magnitude > base / size ? Offset{Bound::kBelowZero}
                                         : Offset{Bound::kWithin, base - index.magnitude * size};
  }
  if (index.magnitude > (kTop - base) / size) {
    return {Bound::kPastTop};
  }
  const Address address = base + index.magnitude * size;
  return address > kTop - (size - 1) ? Offset{Bound::kPastTop} : Offset{Bound::kWithin, address};
}

// The state of row k's block right after the moment's line.
State block_state(const std::vector<RowSpan>& spans, std::int64_t k) {
  const auto span = std::find_if(spans.begin(), spans.end(), [k](const RowSpan& each) {
    return k >= each.first && k <= each.last;
  });
  return span == spans.end() ? State::kNotMade : span->state;
}

// Whether the run shows, at the moment, what lies at a place: an object that
// stands, a block's chunk words while its block does, or a stretch between
// objects once they all stand. The grid and the row array, with its count and
// words, stand whenever an index is answered with an address.
bool known_at(const Run& run, const Place& place, const std::vector<RowSpan>& blocks,
              LineNumber at) {
  switch (place.kind) {
    case LandingKind::kElements:
      return block_state(blocks, place.row) == State::kAlive;
    case LandingKind::kSizeWord:
    case LandingKind::kRounding:
      return place.of.kind != OwnerKind::kBlock ||
             block_state(blocks, place.of.row) == State::kAlive;
    case LandingKind::kAllocatorBytes:
    case LandingKind::kUnshownBytes:
      return layout_lifetime(run).after(at) == State::kAlive;
    default:
      return true;
  }
}

}  // namespace

const char* probe_verdict_name(ProbeVerdict verdict) {
  switch (verdict) {
    case ProbeVerdict::kGridGone:
      return "grid-gone";
    case ProbeVerdict::kGridUnfinished:
      return "grid-unfinished";
    case ProbeVerdict::kNoRows:
      return "no-rows";
    case ProbeVerdict::kRowOutside:
      return "row-outside";
    case ProbeVerdict::kNoBlockYet:
      return "no-block-yet";
    case ProbeVerdict::kNoBlockEver:
      return "no-block-ever";
    case ProbeVerdict::kBlockReleased:
      return "block-released";
    case ProbeVerdict::kNoElements:
      return "no-elements";
    case ProbeVerdict::kOutside:
      return "element-outside";
    case ProbeVerdict::kInRange:
      break;
  }
  return "in-range";
}

Probe probe(const Run& run, const MemoryMap& map, const IndexValue& k, const IndexValue& p,
            LineNumber at) {
  Probe found;
  found.k = k;
  found.p = p;
  const Lifetime grid = grid_lifetime(run);
  const std::vector<RowSpan> blocks = block_states_after(run, at);
  const auto reach = [&](const Offset& where, std::uint64_t size) {
    found.bound = where.bound;
    found.address = where.address;
    if (where.bound == Bound::kWithin) {
      found.reach = map.reach_of(where.address, size);
      found.known = known_at(run, found.reach.place, blocks, at);
      found.then_known = found.reach.then && known_at(run, *found.reach.then, blocks, at);
    }
  };
  if (grid.after(at) == State::kDestroyed) {
    found.verdict = ProbeVerdict::kGridGone;
    found.line = grid.ending.value_or(at);
    return found;
  }
  if (grid.after(at) == State::kNeverFinished) {
    found.verdict = ProbeVerdict::kGridUnfinished;
    found.line = grid.unfinished.value_or(at);
    return found;
  }
  if (run.rows == 0) {
    found.verdict = ProbeVerdict::kNoRows;
    return found;
  }
  if (!k.below(run.rows)) {
    found.verdict = ProbeVerdict::kRowOutside;
    reach(offset(run.row_array, k, run.row_size), run.row_size);
    return found;
  }
  const auto row = static_cast<std::int64_t>(k.magnitude);
  const Lifetime block = block_lifetime(run, row);
  switch (block_state(blocks, row)) {
    case State::kNotMade:
      if (block.made == kNever) {  // Setlen runs out of memory before it reaches this row
        found.verdict = ProbeVerdict::kNoBlockEver;
        found.line = unwinding_line(run).value_or(at);
        return found;
      }
      found.verdict = ProbeVerdict::kNoBlockYet;
      found.line = block.made;
      return found;
    case State::kDestroyed:
      found.verdict = ProbeVerdict::kBlockReleased;
      found.line = block.destroyed.value_or(at);
      return found;
    default:
      break;
  }
  if (run.cols == 0) {
    found.verdict = ProbeVerdict::kNoElements;
    return found;
  }
  found.verdict = p.below(run.cols) ? ProbeVerdict::kInRange : ProbeVerdict::kOutside;
  reach(offset(run.blocks.at(static_cast<std::size_t>(row)), p, kIntSize), kIntSize);
  return found;
}

}  // namespace diagram
