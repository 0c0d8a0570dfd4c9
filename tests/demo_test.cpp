// The demo program run as a whole process, built with several grid shapes.
// A run's trace is checked byte for byte against the transcript its shape
// calls for; the only facts taken from the run itself are the addresses it
// alone can know (the grid's, row 0's and the start of each row's block),
// and every other address is derived from those by the layout rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "demo_build.h"
#include "demo_builds.h"
#include "process.h"
#include "trace_text.h"

namespace {

using trace::Layout;
using trace::layout_of;

constexpr std::size_t kHeaderLines = 3;

std::uintptr_t row_address(const Layout& at, int k) {
  return at.row0 + static_cast<std::uintptr_t>(k) * trace::kRowObjectSize;
}

std::uintptr_t element_address(const Layout& at, int k, int p) {
  return at.blocks[static_cast<std::size_t>(k)] + static_cast<std::uintptr_t>(p) * trace::kIntSize;
}

std::string cell_line(const Layout& at, int k, int p, int cnt) {
  const std::string count = std::to_string(cnt);
  return "-  k:" + std::to_string(k) + "   p:" + std::to_string(p) + "   cnt:" + count +
         "       main    " + trace::hex(row_address(at, k)) + "  " +
         trace::hex(element_address(at, k, p)) + "  " + count + "=" + trace::kLineEnd;
}

// A run completes only when cell (1, 1), read back at the end, exists.
bool completes(const DemoBuild& build) { return build.rows >= 2 && build.cols >= 2; }

std::string expected_transcript(const DemoBuild& build, const Layout& at) {
  std::string text = trace::header(at.grid, at.row0);
  for (int k = 0; k < build.rows; ++k) {
    text +=
        trace::storage_line(row_address(at, k), at.blocks[static_cast<std::size_t>(k)], build.cols);
  }
  for (int k = 0; k < build.rows; ++k) {
    for (int p = 0; p < build.cols; ++p) {
      text += cell_line(at, k, p, k * build.cols + p);
    }
  }
  text += trace::kRule;
  if (!completes(build)) {
    return text + trace::kStop;
  }
  const std::string cell11 = std::to_string(build.cols + 1);
  text += "printf   arr[1][1]   :  " + cell11 + trace::kLineEnd;
  text += "cout     arr[1][1]   :  " + cell11 + trace::kLineEnd;
  text += trace::kRule + trace::kGridDestroyed;
  for (int k = 0; k < build.rows; ++k) {
    text += trace::kRowDestroyed;
  }
  return text;
}

void expect_transcript(const DemoBuild& build, const ProcessResult& run) {
  trace::expect_same_lines(run.out, expected_transcript(build, layout_of(run.out, build.rows)));
  EXPECT_EQ(run.exit_code, completes(build) ? 0 : 1);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.err, "");
}

class DemoRunTest : public ::testing::TestWithParam<DemoBuild> {};

TEST_P(DemoRunTest, WritesTheTranscriptOfItsShape) {
  expect_transcript(GetParam(), run_program(GetParam().path));
}

TEST_P(DemoRunTest, IgnoresItsArguments) {
  ProcessOptions with_args;
  with_args.args = {"--help", "3", "5"};
  expect_transcript(GetParam(), run_program(GetParam().path, with_args));
}

// Standard output that takes no byte: the run fails, whatever its shape, with
// one line on standard error naming what was lost and the system's reason,
// and never as success. --version loses its version line, not a transcript.
void expect_lost_output(const DemoBuild& build, StdoutTarget out, int error) {
  struct Lost {
    std::vector<std::string> args;
    const char* what;
  };
  const std::vector<Lost> lost = {{{}, "transcript"}, {{"--version"}, "version"}};
  for (const Lost& c : lost) {
    ProcessOptions options;
    options.out = out;
    options.args = c.args;
    if (const std::string why_not = why_unsupported(options); !why_not.empty()) {
      GTEST_SKIP() << why_not;
    }
    const ProcessResult run = run_program(build.path, options);
    EXPECT_EQ(run.err, std::string("array2d_demo: cannot write the ") + c.what +
                           " to standard output: " + std::strerror(error) + trace::kLineEnd);
    EXPECT_EQ(run.exit_code, 1) << c.what;
    EXPECT_EQ(run.signal, 0) << c.what;
  }
}

TEST_P(DemoRunTest, TranscriptLostOnAFullDeviceIsAFailure) {
  expect_lost_output(GetParam(), StdoutTarget::kFullDevice, ENOSPC);
}

TEST_P(DemoRunTest, TranscriptLostOnAClosedStdoutIsAFailure) {
  expect_lost_output(GetParam(), StdoutTarget::kClosed, EBADF);
}

std::string build_name(const ::testing::TestParamInfo<DemoBuild>& build) {
  return build.param.name;
}

INSTANTIATE_TEST_SUITE_P(Builds, DemoRunTest, ::testing::ValuesIn(kDemoBuilds), build_name);

std::string out_of_memory_line(const DemoBuild& build) {
  return "array2d_demo: not enough memory for a " + std::to_string(build.rows) + " x " +
         std::to_string(build.cols) + " grid (std::bad_alloc)" + trace::kLineEnd;
}

ProcessOptions with_address_space(std::uint64_t bytes) {
  ProcessOptions limited;
  limited.address_space_limit = bytes;
  return limited;
}

// Why a run cannot be made to run out of memory here, or "" when it can.
std::string why_no_out_of_memory_run(const ProcessOptions& limited) {
  if (kSanitized) {
    return "a sanitized build cannot run out of memory cleanly";
  }
  return why_unsupported(limited);
}

// A row array too large for the memory the process may use: the run fails
// cleanly, with one line on standard error and nothing on standard output.
TEST(DemoTest, OutOfMemoryFailsWithOneLineOnStandardError) {
  const ProcessOptions limited = with_address_space(256U << 20U);
  if (const std::string why_not = why_no_out_of_memory_run(limited); !why_not.empty()) {
    GTEST_SKIP() << why_not;
  }
  const ProcessResult run = run_program(kOutOfMemoryDemo.path, limited);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, out_of_memory_line(kOutOfMemoryDemo));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.signal, 0);
}

// Rows that exhaust the memory after the header and some of them are made: as
// the construction unwinds, every row object is destroyed (the grid itself
// never existed, so its line is absent), and only then comes the error line.
TEST(DemoTest, OutOfMemoryPartwayUnwindsTheRowsMadeSoFar) {
  const ProcessOptions limited = with_address_space(16U << 20U);
  if (const std::string why_not = why_no_out_of_memory_run(limited); !why_not.empty()) {
    GTEST_SKIP() << why_not;
  }
  const DemoBuild& build = kBigRowsDemo;
  const ProcessResult run = run_program(build.path, limited);
  const std::size_t made =
      static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n')) - kHeaderLines -
      static_cast<std::size_t>(build.rows);
  ASSERT_GE(made, 1U) << "no row got its block: the test's memory limit is too small";
  ASSERT_LT(made, static_cast<std::size_t>(build.rows)) << "every row got its block";

  const Layout at = layout_of(run.out, static_cast<int>(made));
  std::string expected = trace::header(at.grid, at.row0);
  for (std::size_t k = 0; k < made; ++k) {
    expected += trace::storage_line(row_address(at, static_cast<int>(k)), at.blocks[k], build.cols);
  }
  for (int k = 0; k < build.rows; ++k) {
    expected += trace::kRowDestroyed;
  }
  // The storage lines are megabytes long: report where the two part, not the whole text.
  const auto parted =
      std::mismatch(expected.begin(), expected.end(), run.out.begin(), run.out.end());
  EXPECT_TRUE(run.out == expected)
      << "the transcript differs from byte " << parted.first - expected.begin() << " on";
  EXPECT_EQ(run.err, out_of_memory_line(build));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.signal, 0);
}

// The same run with standard error on standard output, as a terminal shows
// the two: the error line comes after everything the run wrote to standard
// output, the rows' destruction lines included.
TEST(DemoTest, OutOfMemoryLineFollowsTheTranscriptOnOneStream) {
  ProcessOptions limited = with_address_space(16U << 20U);
  limited.stderr_on_stdout = true;
  if (const std::string why_not = why_no_out_of_memory_run(limited); !why_not.empty()) {
    GTEST_SKIP() << why_not;
  }
  const ProcessResult run = run_program(kBigRowsDemo.path, limited);
  const std::string end = trace::kRowDestroyed + out_of_memory_line(kBigRowsDemo);
  ASSERT_GE(run.out.size(), end.size());
  EXPECT_EQ(run.out.substr(run.out.size() - end.size()), end);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.signal, 0);
}

}  // namespace
