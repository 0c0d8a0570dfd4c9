// Input that is not a transcript the demo could have written is refused,
// never drawn half: exit status 2, nothing on standard output, and one line
// on standard error naming the line at fault and what was expected there.
// What each refusal says is the parser's, in its table beside the parser; here
// the program gives it whole. Input that cannot be read, and a run too large
// for the memory the process may use, end with status 1 and the reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bad_transcript.h"
#include "demo_builds.h"
#include "diagram_paths.h"
#include "diagram_support.h"
#include "trace_text.h"
#include "transcript.h"

namespace {

using diagram_test::verdict;

constexpr std::size_t kMaxLineBytes = std::size_t{4} << 20U;

std::string hex(std::uintptr_t address) { return trace::hex(address); }

// The first n lines of text.
std::string first_lines(const std::string& text, std::size_t n) {
  std::size_t end = 0;
  for (std::size_t line = 0; line < n; ++line) {
    end = text.find('\n', end) + 1;
  }
  return text.substr(0, end);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from << " is not in the transcript";
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string random_bytes() {
  std::mt19937 generator(20240611);  // NOLINT(cert-msc51-cpp): the same bytes every time
  std::string bytes(4096, '\0');
  // mt19937's numbers are the same everywhere; a distribution's are not.
  std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(generator() % 256U); });
  return bytes;
}

// The program refuses what the parser refuses, with the parser's message after its own
// name, whether it draws SVG or text: input that is no transcript at all, a line longer
// than the cap as a pipe gives it, and this build's own 3 x 5 run with row 1's storage
// line naming row 2.
TEST(DiagramBadInputTest, IsRefusedWithOneLineNamingTheLine) {
  const std::string transcript = diagram_test::transcript_of(kDiagramSmallDemo);
  const trace::Layout at = trace::layout_of(transcript, kDiagramSmallDemo.rows);
  ASSERT_EQ(diagram_test::draw(transcript).exit_code, 0) << "the unchanged run is drawn";
  const std::string storage = "this              ";
  struct Input {
    const char* what;
    std::string bytes;
  };
  const std::vector<Input> inputs = {
      {"empty input", ""},
      {"random bytes", random_bytes()},
      {"an endless line", first_lines(transcript, 3) + std::string(kMaxLineBytes + 1, 'f')},
      {"a row object out of its place",
       replaced(transcript, storage + hex(at.row0 + trace::kRowObjectSize),
                storage + hex(at.row0 + 2 * trace::kRowObjectSize))},
  };
  for (const Input& input : inputs) {
    const std::string message = verdict(input.bytes);
    ASSERT_NE(message, "accepted") << input.what;
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--text"}}) {
      const ProcessResult refused = diagram_test::draw(input.bytes, args);
      EXPECT_EQ(refused.err, "array2d_diagram: " + message + "\n") << input.what;
      EXPECT_EQ(refused.out, "") << input.what;
      EXPECT_EQ(refused.exit_code, 2) << input.what;
    }
  }
}

#if defined(_WIN32)
constexpr bool kForWindows = true;
#else
constexpr bool kForWindows = false;
#endif

// Input that cannot be read is no bad transcript: status 1 and the system's
// reason. The shell gives the diagram a directory, or no standard input at all.
TEST(DiagramReadFailureTest, IsStatusOneWithTheSystemsReason) {
  if (kForWindows) {
    GTEST_SKIP() << "a POSIX shell redirects standard input here; a build for Windows has none";
  }
  struct Redirect {
    const char* what;
    const char* redirect;
    int error;
  };
  const std::vector<Redirect> redirects = {
      {"a directory", "exec \"$0\" < /", EISDIR},
      {"standard input closed", "exec \"$0\" <&-", EBADF},
  };
  for (const Redirect& c : redirects) {
    ProcessOptions options;
    options.args = {"-c", c.redirect, kDiagramProgram};
    const ProcessResult run = run_program("/bin/sh", options);
    EXPECT_EQ(run.err, std::string("array2d_diagram: cannot read standard input: ") +
                           std::strerror(c.error) + "\n")
        << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(run.exit_code, 1) << c.what;
  }
}

TEST(DiagramReadFailureTest, HelpOrVersionThatCannotBeWrittenSaysWhy) {
  for (const std::string what : {"help", "version"}) {
    ProcessOptions options;
    options.args = {"--" + what};
    options.out = StdoutTarget::kFullDevice;
    if (const std::string why_not = why_unsupported(options); !why_not.empty()) {
      GTEST_SKIP() << why_not;
    }
    const ProcessResult run = run_program(kDiagramProgram, options);
    EXPECT_EQ(run.err, "array2d_diagram: cannot write the " + what +
                           " to standard output: " + std::strerror(ENOSPC) + "\n");
    EXPECT_EQ(run.exit_code, 1) << what;
  }
}

// A transcript of `rows` rows of one element each, as a run on x86-64 Linux
// could write it: it stops at the summary, having no cell (1, 1).
std::string rows_of_one(int rows) {
  const auto row = [](int k) { return 0x55aa525c2eb8 + 16 * static_cast<std::uintptr_t>(k); };
  const auto block = [](int k) { return 0x55aa625c6ef0 + 32 * static_cast<std::uintptr_t>(k); };
  std::string text = trace::header(0x7ffc2a3b4c50, row(0));
  for (int k = 0; k < rows; ++k) {
    text += trace::storage_line(row(k), block(k), 1);
  }
  for (int k = 0; k < rows; ++k) {
    const std::string n = std::to_string(k);
    for (const std::string& piece :
         {"-  k:" + n, "   p:0   cnt:" + n, "       main    " + hex(row(k)), "  " + hex(block(k)),
          "  " + n + "=", trace::kLineEnd}) {
      text += piece;
    }
  }
  return text + trace::kRule + trace::kStop;
}

// The memory a run's rows take grows past what the process may use: status 1
// and one line, nothing on standard output. A small run is drawn under the
// same limit, so the limit is no mere failure to start.
TEST(DiagramReadFailureTest, OutOfMemoryIsStatusOneWithOneLine) {
  if (kForWindows) {
    GTEST_SKIP() << "an address-space limit is for a Linux build";
  }
  constexpr std::uint64_t kLimit = std::uint64_t{12} << 20U;
  constexpr int kRows = 1000000;  // two addresses a row and more: about 16 MB
  ProcessOptions options;
  options.address_space_limit = kLimit;
  if (kSanitized) {
    GTEST_SKIP() << "a sanitized build cannot run out of memory cleanly";
  }
  options.input = diagram_test::transcript_of(kDiagramSmallDemo);
  const ProcessResult small = run_program(kDiagramProgram, options);
  ASSERT_EQ(small.exit_code, 0) << small.err;
  options.input = rows_of_one(kRows);
  const ProcessResult large = run_program(kDiagramProgram, options);
  EXPECT_EQ(large.err, "array2d_diagram: not enough memory to read the transcript and draw it\n");
  EXPECT_EQ(large.out, "");
  EXPECT_EQ(large.exit_code, 1);
  EXPECT_EQ(large.signal, 0);
}

}  // namespace
