// Input that is not a transcript the demo could have written is refused,
// never drawn half: exit status 2, nothing on standard output, and one line
// on standard error naming the line at fault and what was expected there.
// Each case changes a real 3 x 5 run in one way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "demo_builds.h"
#include "diagram_paths.h"
#include "diagram_support.h"
#include "trace_text.h"

namespace {

using Lines = std::vector<std::string>;

constexpr std::size_t kMaxLineBytes = std::size_t{4} << 20U;

Lines lines_of(const std::string& text) {
  Lines lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string text_of(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

// The transcript with line n (from 1) changed by edit.
std::string with_line(const std::string& transcript, std::size_t n,
                      const std::function<std::string(const std::string&)>& edit) {
  Lines lines = lines_of(transcript);
  lines.at(n - 1) = edit(lines.at(n - 1));
  return text_of(lines);
}

std::string replaced(std::string line, const std::string& from, const std::string& to) {
  const std::size_t at = line.find(from);
  EXPECT_NE(at, std::string::npos) << from << " is not in " << line;
  return at == std::string::npos ? line : line.replace(at, from.size(), to);
}

std::string hex(std::uintptr_t address) { return trace::hex(address); }

// The carriage return that lines_of leaves at the end of a CRLF line, for an
// edit that writes the line anew: a line ended unlike the others is a fault of its own.
std::string line_end_left_in(const std::string& line) {
  return !line.empty() && line.back() == '\r' ? "\r" : "";
}

// The run each case changes, and the addresses its messages name.
struct Facts {
  std::string transcript;
  trace::Layout at;
  [[nodiscard]] std::uintptr_t row(int k) const {
    return at.row0 + static_cast<std::uintptr_t>(k) * trace::kRowObjectSize;
  }
  [[nodiscard]] std::uintptr_t element(int k, int p) const {
    return at.blocks.at(static_cast<std::size_t>(k)) + static_cast<std::uintptr_t>(p) * 4;
  }
};

struct Case {
  const char* what;
  std::function<std::string(const Facts&)> input;
  std::function<std::string(const Facts&)> message;  // after "array2d_diagram: "
};

std::string random_bytes() {
  std::mt19937 generator(20240611);  // NOLINT(cert-msc51-cpp): the same bytes every time
  std::string bytes(4096, '\0');
  // mt19937's numbers are the same everywhere; a distribution's are not.
  std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(generator() % 256U); });
  return bytes;
}

// One case for every kind of bad input.
std::vector<Case> cases() {
  return {
      {"empty input", [](const Facts&) { return std::string(); },
       [](const Facts&) {
         return std::string(
             "line 1: expected the grid's line \"this2             <the grid's address>    \", "
             "found the end of the input");
       }},
      {"random bytes", [](const Facts&) { return random_bytes(); },
       [](const Facts&) {
         return std::string(
             "line 1: expected the grid's line \"this2             <the grid's address>    \", "
             "found "
             "\"\\xe2\\xa6\\x18\\xe5\\xb4\\x11\\xad\\xca6B<\\x02\\xa4p>sAXG\\x90X\\xa0\\xd8!...\" "
             "where \"this2             \" belongs");
       }},
      {"an address not as the demo prints it",
       [](const Facts& run) {
         return with_line(run.transcript, 1, [&](const std::string& line) {
           return replaced(line, hex(run.at.grid), "0x" + hex(run.at.grid));
         });
       },
       [](const Facts& run) {
         return "line 1: expected the grid's line \"this2             <the grid's address>    \", "
                R"(found "x)" +
                hex(run.at.grid) + R"(    " where "    " belongs)";
       }},
      {"two cell lines swapped",
       [](const Facts& run) {
         Lines lines = lines_of(run.transcript);
         std::swap(lines.at(7), lines.at(8));
         return text_of(lines);
       },
       [](const Facts&) {
         return std::string(
             "line 8: expected the cell line of row 0's element 1 \"-  k:0   p:1   cnt:1       "
             "main  "
             "  <the row's address>  <the element's address>  <the value stored>=\"");
       }},
      {"a destruction line among the cell lines",
       [](const Facts& run) {
         return with_line(run.transcript, 10, [](const std::string&) {
           return trace::kRowDestroyed.substr(0, trace::kRowDestroyed.size() - 1);
         });
       },
       [](const Facts&) {
         return std::string(
             "line 10: expected the cell line of row 0's element 3 \"-  k:0   p:3   cnt:3       "
             "main "
             "   <the row's address>  <the element's address>  <the value stored>=\", found "
             "\"\\xbc\\xd2\\xb8\\xea\\xc0\\xda1 Array1\" where \"-  k:\" belongs");
       }},
      {"Out of index range where cell (1, 1) exists",
       [](const Facts& run) {
         return with_line(run.transcript, 23, [](const std::string& line) {
           return "Out of index range" + line_end_left_in(line);
         });
       },
       [](const Facts&) {
         return std::string(
             "line 23: expected cell (1, 1) read back \"printf   arr[1][1]   :  <its value>\", "
             "found "
             "\"Out of index range\" where \"printf   arr[1][1]   :  \" belongs");
       }},
      {"a line after the end",
       [](const Facts& run) { return run.transcript + "extra" + trace::kLineEnd; },
       [](const Facts&) {
         return std::string(
             "line 30: expected the end of the input after row 0's destruction line");
       }},
      {"a run cut after a line",
       [](const Facts& run) {
         Lines lines = lines_of(run.transcript);
         lines.resize(26);
         return text_of(lines);
       },
       [](const Facts&) {
         return "line 27: expected row 2's destruction line \"\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90"
                "1 Array1\", found the end of the input";
       }},
      {"a run cut inside a line",
       [](const Facts& run) { return run.transcript.substr(0, run.transcript.size() - 1); },
       [](const Facts&) {
         return std::string(
             "line 29: expected a line end, found the end of the input inside the line");
       }},
      {"an endless line",
       [](const Facts& run) {
         Lines lines = lines_of(run.transcript);
         lines.resize(3);
         return text_of(lines) + std::string(kMaxLineBytes + 1, 'f');
       },
       [](const Facts&) {
         return "line 4: expected a line end within " + std::to_string(kMaxLineBytes) + " bytes";
       }},
      {"header rows not one row object apart",
       [](const Facts& run) {
         return with_line(run.transcript, 2, [&](const std::string& line) {
           return replaced(line, "  " + hex(run.row(1)), "  " + hex(run.at.row0 + 24));
         });
       },
       [](const Facts&) {
         return std::string(
             "line 2: expected row 1's address one row object (a pointer and an int: 8 or 16 "
             "bytes) after row 0's, found it 24 bytes after");
       }},
      {"a row object out of its place",
       [](const Facts& run) {
         return with_line(run.transcript, 5, [&](const std::string& line) {
           return replaced(line, hex(run.row(1)), hex(run.row(2)));
         });
       },
       [](const Facts& run) {
         return "line 5: expected row 1's address one row object (16 bytes) after row 0's, " +
                hex(run.row(1)) + ", found " + hex(run.row(2));
       }},
      {"elements not one int apart",
       [](const Facts& run) {
         return with_line(run.transcript, 4, [&](const std::string& line) {
           return replaced(line, hex(run.element(0, 2)) + " ", hex(run.element(0, 3)) + " ");
         });
       },
       [](const Facts& run) {
         return "line 4: expected the address of row 0's element 2 one int (4 bytes) after element "
                "1's, " +
                hex(run.element(0, 2)) + ", found " + hex(run.element(0, 3));
       }},
      {"blocks that overlap",
       [](const Facts& run) {
         return with_line(run.transcript, 5, [&](const std::string& line) {
           std::string moved = line.substr(0, line.find(":  ") + 3);
           for (int p = 0; p < 5; ++p) {
             moved += hex(run.element(0, 2 + p)) + " ";
           }
           return moved + line_end_left_in(line);
         });
       },
       [](const Facts& run) {
         return "line 5: expected row 1's block (" + hex(run.element(0, 2)) + " to " +
                hex(run.element(0, 7) - 1) + ") apart from row 0's block (" +
                hex(run.element(0, 0)) + " to " + hex(run.element(0, 5) - 1) +
                "), found them overlapping";
       }},
      {"a cell line whose element is not in its row's block",
       [](const Facts& run) {
         return with_line(run.transcript, 13, [&](const std::string& line) {
           return replaced(line, hex(run.element(1, 1)), hex(run.element(0, 1)));
         });
       },
       [](const Facts& run) {
         return "line 13: expected the address of row 1's element 1, " + hex(run.element(1, 1)) +
                ", found " + hex(run.element(0, 1)) + ", which is not in row 1's block (" +
                hex(run.element(1, 0)) + " to " + hex(run.element(1, 4)) + ")";
       }},
      {"a cell line that names another element of its block",
       [](const Facts& run) {
         return with_line(run.transcript, 13, [&](const std::string& line) {
           return replaced(line, hex(run.element(1, 1)), hex(run.element(1, 2)));
         });
       },
       [](const Facts& run) {
         return "line 13: expected the address of row 1's element 1, " + hex(run.element(1, 1)) +
                ", found " + hex(run.element(1, 2)) + ", element 2's";
       }},
      {"a cell line that names another row",
       [](const Facts& run) {
         return with_line(run.transcript, 13, [&](const std::string& line) {
           return replaced(line, hex(run.row(1)), hex(run.row(0)));
         });
       },
       [](const Facts& run) {
         return "line 13: expected row 1's address " + hex(run.row(1)) +
                " in the cell line of row 1's element 1, found " + hex(run.row(0));
       }},
      {"a value the run did not store",
       [](const Facts& run) {
         return with_line(run.transcript, 9,
                          [](const std::string& line) { return replaced(line, "  2=", "  7="); });
       },
       [](const Facts&) {
         return std::string(
             "line 9: expected the value just stored in row 0's element 2, 2, found 7");
       }},
      {"a read-back value the cell did not hold",
       [](const Facts& run) {
         return with_line(run.transcript, 24,
                          [](const std::string& line) { return replaced(line, ":  6", ":  7"); });
       },
       [](const Facts&) {
         return std::string(
             "line 24: expected cell (1, 1)'s value as its cell line stored it, 6, found 7");
       }},
  };
}

TEST(DiagramBadInputTest, IsRefusedWithOneLineNamingTheLine) {
  Facts run;
  run.transcript = diagram_test::transcript_of(kDiagramSmallDemo);
  run.at = trace::layout_of(run.transcript, kDiagramSmallDemo.rows);
  ASSERT_EQ(diagram_test::draw(run.transcript).exit_code, 0) << "the unchanged run is drawn";
  for (const Case& c : cases()) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--text"}}) {
      const ProcessResult refused = diagram_test::draw(c.input(run), args);
      EXPECT_EQ(refused.err, "array2d_diagram: " + c.message(run) + "\n") << c.what;
      EXPECT_EQ(refused.out, "") << c.what;
      EXPECT_EQ(refused.exit_code, 2) << c.what;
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
