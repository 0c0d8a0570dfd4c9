// The tests' entry: GoogleTest's own, with failures reported outside any
// capture of standard output.

#include <gtest/gtest.h>

#include "capture.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  report_failures_outside_captures();
  return RUN_ALL_TESTS();
}
