// The capture as the tests rely on it: exact bytes from both channels, and a
// failure inside it reported once, on the real standard output.

#include "capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "demo_builds.h"
#include "process.h"
#include "trace_text.h"

namespace {

TEST(StdoutCaptureTest, HoldsBothChannelsInOrderAndNests) {
  std::string inner;
  const std::string outer = stdout_of([&inner] {
    std::printf("a");
    inner = stdout_of([] {
      std::cout << "b" << std::flush;
      std::printf("c");
    });
    std::cout << "d" << std::endl;
  });
  EXPECT_EQ(inner, "bc");
  EXPECT_EQ(outer, "ad" + trace::kLineEnd);
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

TEST(StdoutCaptureTest, FailureInsideIsReportedOnceOutside) {
  const ProcessResult run = run_program(kCaptureProbe);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(count(run.out, "the one fault"), 1U) << run.out;
  EXPECT_EQ(count(run.out, "landed in the capture"), 0U) << run.out;
  EXPECT_EQ(count(run.out, "output under test"), 0U) << run.out;
}

}  // namespace
