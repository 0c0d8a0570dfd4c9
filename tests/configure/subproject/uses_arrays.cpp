// A parent project's own program, built against array2d's header target.

#include "arrays.h"

int main() {
  Array2D grid(1, 1);
  grid[0][0] = 1;
  return finish_transcript(grid[0][0] == 1 ? 0 : 1);
}
