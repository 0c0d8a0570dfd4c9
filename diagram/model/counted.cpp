#include "counted.h"

#include <array>

namespace diagram {

std::string count_of(std::int64_t n, std::string_view singular, std::string_view plural) {
  return std::to_string(n) + " " + std::string(n == 1 ? singular : plural);
}

std::string binary_amount(std::uint64_t bytes) {
  constexpr unsigned kUnitBits = 10;
  constexpr std::uint64_t kTenths = 10;
  constexpr std::array<const char*, 5> kUnits{"MiB", "GiB", "TiB", "PiB", "EiB"};
  std::uint64_t unit = std::uint64_t{1} << (2 * kUnitBits);
  if (bytes < unit) {
    return {};
  }
  std::size_t named = 0;
  while (named + 1 < kUnits.size() && bytes / unit >= (std::uint64_t{1} << kUnitBits)) {
    unit <<= kUnitBits;
    ++named;
  }
  // In tenths of the unit, rounded half up; the rest is below the unit, 2^60 at most, so
  // ten of it still fit.
  const std::uint64_t scaled = bytes % unit * kTenths;
  const std::uint64_t tenths =
      bytes / unit * kTenths + scaled / unit + (scaled % unit * 2 >= unit ? 1 : 0);
  const std::uint64_t whole = tenths / kTenths;
  std::string amount;
  if (whole >= kTenths || tenths % kTenths == 0) {
    amount = std::to_string((tenths + kTenths / 2) / kTenths);
  } else {
    amount = std::to_string(whole) + "." + std::to_string(tenths % kTenths);
  }
  return amount + " " + kUnits.at(named);
}

}  // namespace diagram
