// Must not compile: a floating-point index into a row.
#include "arrays.h"

int main() {
  Array1D row(4);
  row[1.0] = 1;
}
