/*
 * Spells an address in hex from its lowest digit up, each put in front; testing last gives 0 one
 * digit.
 */
#include "address.h"

#include <string_view>

namespace diagram {

namespace {

constexpr unsigned kHexBase = 16;
constexpr std::string_view kHexDigits = "0123456789abcdef";

}  // namespace

std::string hex(Address address) {
  std::string digits;
  do {
    digits.insert(digits.begin(), kHexDigits[address % kHexBase]);
    address /= kHexBase;
  } while (address != 0);
  return digits;
}

}  // namespace diagram
