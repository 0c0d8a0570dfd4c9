#include "counted.h"

namespace diagram {

std::string count_of(std::int64_t n, std::string_view singular, std::string_view plural) {
  return std::to_string(n) + " " + std::string(n == 1 ? singular : plural);
}

std::string lines_from(LineNumber first, LineNumber last) {
  if (first == last) {
    return "line " + std::to_string(first);
  }
  return "lines " + std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace diagram
