#include "memory_data.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "address.h"
#include "memory_map.h"
#include "timeline.h"

namespace diagram {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string region_data(const Region& region) {
  std::string data = "[" + quoted(hex(region.first)) + "," + quoted(hex(region.last)) + "," +
                     quoted(landing_kind_name(region.kind));
  if (region.kind == LandingKind::kElements) {
    data += "," + std::to_string(region.first_row) + "," + std::to_string(region.row_step) + "," +
            std::to_string(region.count) + "," + quoted(hex(region.stride));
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
    constexpr std::size_t kAround = 2;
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
      data += region_data(regions[i]);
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
  const LineNumber first_block = run.rows > 0 ? block_lifetime(run, 0).made : 0;
  return "{\"cols\":" + std::to_string(run.cols) + ",\"rowSize\":" + std::to_string(run.row_size) +
         ",\"blockLine\":" + std::to_string(first_block) +
         ",\"layoutLine\":" + std::to_string(layout_lifetime(run).made) + ",\"regions\":[" +
         regions_data(run, map, most_regions) + "]}";
}

}  // namespace diagram
