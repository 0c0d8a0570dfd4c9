// Not a test of its own: a test that fails while standard output is captured,
// run as a whole process by capture_test to see where the failure is reported.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "capture.h"
#include "trace_text.h"

namespace {

TEST(CaptureProbe, FailsWhileCapturing) {
  const std::string written = stdout_of([] {
    std::printf("output under test\n");
    ADD_FAILURE() << "the one fault";
  });
  EXPECT_EQ(written, "output under test" + trace::kLineEnd)
      << "the failure report landed in the capture";
}

}  // namespace
