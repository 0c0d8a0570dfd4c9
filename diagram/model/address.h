#ifndef ARRAY2D_DEMO_DIAGRAM_ADDRESS_H
#define ARRAY2D_DEMO_DIAGRAM_ADDRESS_H

#include <cstddef>
#include <string>

#include "run.h"

namespace diagram {

// The most hex digits an address can have: 64 bits' worth.
inline constexpr std::size_t kWidestAddress = 16;

// An address as the demo prints it: lowercase hex, no prefix, no leading zeros.
std::string hex(Address address);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_ADDRESS_H
