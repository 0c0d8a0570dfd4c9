#pragma once

#include <cstdint>
#include <string>

// The name each part of a drawing goes by wherever a form names it: the page's
// SVG marks each part with it and the page's questions name by it the parts a
// click may choose, so that the two cannot drift apart.
namespace diagram::part_names {

inline constexpr const char* kGrid = "grid";
inline constexpr const char* kRowArray = "row-array";

inline std::string row(std::int64_t k) { return "row-" + std::to_string(k); }

inline std::string block(std::int64_t k) { return "block-" + std::to_string(k); }

inline std::string cell(std::int64_t k, std::int64_t p) {
  return "cell-" + std::to_string(k) + "-" + std::to_string(p);
}

}  // namespace diagram::part_names
