// Must not compile: a floating-point index into a grid, read through const.
#include "arrays.h"

int main() {
  const Array2D grid(2, 4);
  return grid[0.5F][0];
}
