#include "memory_data.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "address.h"
#include "counted.h"
#include "memory_map.h"
#include "timeline.h"

namespace diagram {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Whom a place belongs to or borders on: ["grid"], ["row-array"], ["block", k], or null.
std::string owner_data(const Owner& owner) {
  switch (owner.kind) {
    case OwnerKind::kGrid:
      return R"(["grid"])";
    case OwnerKind::kRowArray:
      return R"(["row-array"])";
    case OwnerKind::kBlock:
      return R"(["block",)" + std::to_string(owner.row) + "]";
    case OwnerKind::kNothing:
      break;
  }
  return "null";
}

std::string size_word_data(std::uint64_t value) { return quoted("0x" + hex(value)); }

// A region as [first, last, kind, ...what its words need], as place_at finds it.
std::string region_data(const MemoryMap& map, const Region& region) {
  std::string data = "[" + quoted(hex(region.first)) + "," + quoted(hex(region.last)) + "," +
                     quoted(landing_kind_name(region.kind));
  switch (region.kind) {
    case LandingKind::kElements:
      data += "," + std::to_string(region.first_row) + "," + std::to_string(region.row_step) + "," +
              std::to_string(region.count) + "," + quoted(hex(region.stride));
      if (region.word > 0) {
        data += "," + std::to_string(region.word) + "," + size_word_data(region.value) + "," +
                std::to_string(region.chunk);
      }
      break;
    case LandingKind::kArrayCount:
      data += "," + std::to_string(region.value);
      break;
    case LandingKind::kSizeWord:
      data += "," + owner_data(region.of) + "," + size_word_data(region.value) + "," +
              std::to_string(region.chunk);
      break;
    case LandingKind::kRounding:
      data += "," + owner_data(region.of) + "," + std::to_string(region.chunk);
      break;
    case LandingKind::kUnshownBytes: {
      const Place place = map.place_at(region.first);
      data += "," + owner_data(place.below) + "," + owner_data(place.above) + "," +
              quoted(binary_amount(place.bytes())) + "," + (place.likely_buffer ? "1" : "0");
      break;
    }
    default:
      break;
  }
  return data + "]";
}

std::string not_carried(Address first, Address last) {
  return "[" + quoted(hex(first)) + "," + quoted(hex(last)) + ",\"not-carried\"]";
}

// The regions kept when a map is too large: those holding the grid, the row
// array and each drawn row's block, and the two on either side of each,
// where the notes' stretches and the objects beyond them lie.
std::vector<bool> kept_regions(const Run& run, const MemoryMap& map) {
  const std::vector<Region>& regions = map.regions();
  std::vector<bool> kept(regions.size(), false);
  const auto keep_around = [&](Address address) {
    const auto at = std::prev(
        std::upper_bound(regions.begin(), regions.end(), address,
                         [](Address a, const Region& region) { return a < region.first; }));
    const auto i = static_cast<std::size_t>(std::distance(regions.begin(), at));
    // A note's walk crosses up to three places (a stretch and a chunk's two
    // words) on its way to an object.
    constexpr std::size_t kAround = 4;
    for (std::size_t j = i - std::min(i, kAround); j <= std::min(i + kAround, kept.size() - 1);
         ++j) {
      kept[j] = true;
    }
  };
  keep_around(run.grid);
  keep_around(run.row_array);
  for (const Row& row : run.drawn_rows) {
    if (row.block) {
      keep_around(*row.block);
    }
  }
  return kept;
}

std::string regions_data(const Run& run, const MemoryMap& map, std::size_t most_regions) {
  const std::vector<Region>& regions = map.regions();
  const std::vector<bool> kept = regions.size() <= most_regions
                                     ? std::vector<bool>(regions.size(), true)
                                     : kept_regions(run, map);
  std::string data;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    data += data.empty() ? "" : ",";
    if (kept[i]) {
      data += region_data(map, regions[i]);
      continue;
    }
    const Address first = regions[i].first;
    while (i + 1 < regions.size() && !kept[i + 1]) {
      ++i;
    }
    data += not_carried(first, regions[i].last);
  }
  return data;
}

}  // namespace

std::string memory_data(const Run& run, std::size_t most_regions) {
  const MemoryMap map(run);
  std::string objects;
  // What an access that runs past it does not reach partly: objects and words.
  for (const LandingKind kind :
       {LandingKind::kGrid, LandingKind::kRowObject, LandingKind::kElements,
        LandingKind::kArrayCount, LandingKind::kSizeWord}) {
    objects += (objects.empty() ? "" : ",") + quoted(landing_kind_name(kind));
  }
  return R"({"intSize":)" + std::to_string(kIntSize) + R"(,"rowSize":)" +
         std::to_string(run.row_size) + R"(,"rows":)" + std::to_string(run.rows) + R"(,"cols":)" +
         std::to_string(run.cols) + R"(,"longBits":)" + std::to_string(run.long_bits()) +
         R"(,"rowArray":)" + quoted(hex(run.row_array)) + R"(,"printLine":)" +
         std::to_string(run.grid_line) + R"(,"objects":[)" + objects + R"(],"regions":[)" +
         regions_data(run, map, most_regions) + "]}";
}

namespace {

// The line row k's block is made or released on, as the first row's and how
// far apart consecutive rows' are: [line, step], or null when never. A row
// that never gets a block counts neither.
std::string lines_data(const Run& run, std::optional<LineNumber> (*line_of)(const Lifetime&)) {
  if (run.rows == 0) {
    return "null";
  }
  const std::optional<LineNumber> first = line_of(block_lifetime(run, 0));
  if (!first) {
    return "null";
  }
  const std::optional<LineNumber> second = run.rows > 1 ? line_of(block_lifetime(run, 1)) : first;
  const auto step = static_cast<std::int64_t>(second.value_or(*first) - *first);
  return "[" + std::to_string(*first) + "," + std::to_string(step) + "]";
}

// What an index meets right after a step: the grid's state, whether the
// stretches between objects are known (every object stands), and each row's
// block, in spans.
std::string moment_data(const Run& run, LineNumber line) {
  std::string spans;
  for (const RowSpan& span : block_states_after(run, line)) {
    spans += (spans.empty() ? "[" : ",[") + std::to_string(span.first) + "," +
             std::to_string(span.last) + "," + quoted(state_name(span.state)) + "]";
  }
  const bool standing = layout_lifetime(run).after(line) == State::kAlive;
  return "[" + quoted(state_name(grid_lifetime(run).after(line))) + "," + (standing ? "1" : "0") +
         ",[" + spans + "]]";
}

// The row whose Setlen ran out of memory and the unwinding's first line, right
// before which it did: [row, line], or null for a grid that was finished.
std::string failed_data(const Run& run) {
  if (!run.failed) {
    return "null";
  }
  return "[" + std::to_string(run.failed->row) + "," + std::to_string(*unwinding_line(run)) + "]";
}

}  // namespace

std::string steps_data(const Run& run, const std::vector<Steps>& steps) {
  std::string moments;
  for (const Steps& step : steps) {
    moments += (moments.empty() ? "" : ",") + moment_data(run, step.last);
  }
  const Lifetime grid = grid_lifetime(run);
  return R"({"gridLine":)" + (grid.ending ? std::to_string(*grid.ending) : std::string("null")) +
         R"(,"made":)" +
         lines_data(run,
                    [](const Lifetime& life) {
                      return life.made == kNever ? std::nullopt
                                                 : std::optional<LineNumber>(life.made);
                    }) +
         R"(,"released":)" + lines_data(run, [](const Lifetime& life) { return life.destroyed; }) +
         R"(,"failed":)" + failed_data(run) + R"(,"after":[)" + moments + "]}";
}

}  // namespace diagram
