// Must not compile: a scoped enumeration converts to no integer implicitly, so no operator[]
// of a row takes it; the caller converts it, row[static_cast<int>(Lane::kFirst)].
#include "arrays.h"

enum class Lane : int { kFirst, kSecond };

int main() {
  Array1D row(4);
  return row[Lane::kSecond];
}
