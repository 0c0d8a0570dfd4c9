// The diagram program's options and output, and the drawing of a large run:
// a 1000 x 1000 grid drawn with its first and last rows and elements, every
// gap counted, in a diagram that stays small.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "diagram_paths.h"
#include "diagram_support.h"
#include "trace_text.h"

namespace {

using diagram_test::draw;

constexpr const char* kUsageStart = "Usage: array2d_diagram [OPTION]... [FILE]\n";

const std::string& small_transcript() {
  static const std::string transcript = diagram_test::transcript_of(kDiagramSmallDemo);
  return transcript;
}

using Environment = std::vector<std::pair<std::string, std::string>>;

// The variables the diagram reads, set as given (empty: as if not set) while
// this object lives, for the children it starts; then as they were.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const Environment& settings) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "COLUMNS"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value == nullptr ? "" : value);
      set(name, "");
    }
    for (const auto& [name, value] : settings) {
      set(name, value);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      set(name, value);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ScopedEnvironment(ScopedEnvironment&&) = delete;
  ScopedEnvironment& operator=(ScopedEnvironment&&) = delete;

 private:
  static void set(const std::string& name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
  }

  Environment saved_;
};

ProcessResult draw_in(const Environment& environment, const std::vector<std::string>& args) {
  const ScopedEnvironment scoped(environment);
  return draw(small_transcript(), args);
}

// The columns of the widest line: every three-byte character in the diagram is Hangul, two
// columns wide; continuation bytes take none.
std::size_t widest_line(const std::string& text) {
  std::size_t widest = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::size_t columns = 0;
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      columns += (byte & 0xC0U) == 0x80U ? 0U : (byte & 0xF0U) == 0xE0U ? 2U : 1U;
    }
    widest = std::max(widest, columns);
  }
  return widest;
}

TEST(DiagramProgramTest, HelpGoesToStandardOutputInEitherLanguage) {
  struct Case {
    std::vector<std::string> args;
    Environment environment;
    const char* second_line_start;
  };
  const std::vector<Case> cases{
      {{"--help"}, {}, "Reads the transcript"},
      {{"--help", "--lang", "ko"}, {}, "array2d_demo \xEC\x8B\xA4\xED\x96\x89"},
      {{"--lang", "ko", "--help"}, {}, "array2d_demo \xEC\x8B\xA4\xED\x96\x89"},
      {{"--help"}, {{"LANG", "ko_KR.UTF-8"}}, "array2d_demo \xEC\x8B\xA4\xED\x96\x89"},
      {{"--help", "--lang", "en"}, {{"LC_ALL", "ko_KR.UTF-8"}}, "Reads the transcript"},
  };
  for (const Case& c : cases) {
    const ProcessResult help = draw_in(c.environment, c.args);
    EXPECT_EQ(help.out.rfind(kUsageStart, 0), 0U) << help.out;
    EXPECT_EQ(help.out.find(c.second_line_start), std::strlen(kUsageStart)) << help.out;
    EXPECT_NE(help.out.find("--width N"), std::string::npos);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.exit_code, 0);
  }
}

// The text's width: --width, else COLUMNS when it is a width, else 80; its
// language: --lang, else the locale.
TEST(DiagramProgramTest, WidthAndLanguageComeFromOptionsThenEnvironment) {
  struct Case {
    std::vector<std::string> args;
    Environment environment;
    std::size_t width;
    const char* heading;
  };
  const std::vector<Case> cases{
      {{"--text"}, {}, 80, "stack"},
      {{"--text"}, {{"COLUMNS", "132"}}, 132, "stack"},
      {{"--text"}, {{"COLUMNS", "wide"}}, 80, "stack"},
      {{"--text", "--width", "60"}, {{"COLUMNS", "132"}}, 60, "stack"},
      {{"--text"}, {{"LANG", "ko_KR.UTF-8"}}, 80, "\xEC\x8A\xA4\xED\x83\x9D"},
      {{"--text"}, {{"LC_MESSAGES", "ko_KR"}, {"LANG", "en_US"}}, 80, "\xEC\x8A\xA4\xED\x83\x9D"},
      {{"--text", "--lang", "en"}, {{"LANG", "ko_KR.UTF-8"}}, 80, "stack"},
  };
  for (const Case& c : cases) {
    const ProcessResult drawn = draw_in(c.environment, c.args);
    ASSERT_EQ(drawn.exit_code, 0) << drawn.err;
    // Within the width, and only just.
    const std::size_t widest = widest_line(drawn.out);
    EXPECT_LE(widest, c.width) << c.width;
    EXPECT_GT(widest, c.width - 10) << c.width;
    EXPECT_NE(drawn.out.find("\n" + std::string(c.heading)), std::string::npos) << drawn.out;
  }
}

TEST(DiagramProgramTest, DiagramThatCannotBeWrittenIsAFailure) {
  struct Case {
    const char* what;
    StdoutTarget out;
    int error;
  };
  const std::vector<Case> cases{
      {"standard output on a full device", StdoutTarget::kFullDevice, ENOSPC},
      {"standard output closed", StdoutTarget::kClosed, EBADF},
  };
  for (const Case& c : cases) {
    ProcessOptions options;
    options.input = small_transcript();
    options.out = c.out;
    if (const std::string why_not = why_unsupported(options); !why_not.empty()) {
      std::cout << c.what << ": not run, " << why_not << "\n";
      continue;
    }
    const ProcessResult run = run_program(kDiagramProgram, options);
    EXPECT_EQ(run.err,
              std::string("array2d_diagram: cannot write the diagram to standard output: ") +
                  std::strerror(c.error) + "\n")
        << c.what;
    EXPECT_EQ(run.exit_code, 1) << c.what;
  }
}

// The large run in each form, drawn once for the tests below.
struct LargeDrawings {
  ProcessResult text;
  ProcessResult svg;
};

const LargeDrawings& large_drawings() {
  static const LargeDrawings drawn = [] {
    const std::string transcript = diagram_test::transcript_of(kDiagramLargeDemo);
    return LargeDrawings{draw(transcript, {"--text", "--lang", "en", "--width", "200"}),
                         draw(transcript, {"--lang", "en"})};
  }();
  return drawn;
}

constexpr std::size_t kSmallDiagramBytes = std::size_t{300} << 10U;  // 300 KiB

TEST(LargeRunTest, IsDrawnSmall) {
  for (const ProcessResult* drawn : {&large_drawings().text, &large_drawings().svg}) {
    EXPECT_EQ(drawn->exit_code, 0);
    EXPECT_EQ(drawn->err, "");
    EXPECT_GT(drawn->out.size(), 0U);
    EXPECT_LT(drawn->out.size(), kSmallDiagramBytes);
  }
}

// Rows 0, 1, 2, 998 and 999 are drawn, the 995 between them counted; in each
// drawn row, elements 0, 1, 2, 998 and 999, the 995 between them counted.
TEST(LargeRunTest, TextShowsTheFirstAndLastRowsAndElements) {
  const std::string& text = large_drawings().text.out;
  std::vector<std::string> drawn_rows;
  const std::regex row_header(R"re(\| \[(\d+)\] @)re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), row_header);
       it != std::sregex_iterator(); ++it) {
    drawn_rows.push_back((*it)[1]);
  }
  EXPECT_EQ(drawn_rows, (std::vector<std::string>{"0", "1", "2", "998", "999"}));
  EXPECT_TRUE(std::regex_search(
      text, std::regex(R"re(\| \.\.\. rows 3 to 997: 995 left out +\| {5})re"
                       R"re(\.\.\. the blocks of rows 3 to 997: 995 left out\n)re")));
  EXPECT_NE(text.find("|        0 |        1 |        2 |      ... |      998 |      999 |\n"),
            std::string::npos);
  EXPECT_NE(text.find("|   999000 |   999001 |   999002 |      ... |   999998 |   999999 |\n"),
            std::string::npos);
  const std::regex left_out_elements(R"re(  995 more )re");
  EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), left_out_elements),
                          std::sregex_iterator()),
            5);
  EXPECT_NE(text.find("  6 to 1000  lines 7 to 1001           the blocks of rows 3 to 997, one "
                      "line each (995 left out here)\n"),
            std::string::npos);
  EXPECT_NE(text.find("   4 to 998  lines 1001011 to 1002005  rows 997 down to 3, each releasing "
                      "its block (995 left out here)\n"),
            std::string::npos);
}

TEST(LargeRunTest, SvgCountsWhatItLeavesOut) {
  const std::string& svg = large_drawings().svg.out;
  const auto count = [&svg](const std::string& pattern) {
    const std::regex re(pattern);
    return std::distance(std::sregex_iterator(svg.begin(), svg.end(), re), std::sregex_iterator());
  };
  EXPECT_EQ(count(R"re(data-kind="element")re"), 25);
  EXPECT_EQ(
      count(R"re(data-kind="element" data-row="(0|1|2|998|999)" data-index="(0|1|2|998|999)")re"),
      25);
  EXPECT_EQ(count(R"re(data-kind="elided" data-left-out="995" data-of="elements")re"), 5);
  EXPECT_EQ(count(R"re(data-kind="elided" data-left-out="995" data-of="rows")re"), 1);
  EXPECT_EQ(count(R"re(data-kind="elided" data-left-out="995" data-of="blocks")re"), 1);
  EXPECT_EQ(count(R"re(data-kind="row")re"), 5);
  EXPECT_EQ(
      count(
          R"re(data-kind="element" data-row="999" data-index="999" data-address="[0-9a-f]+" data-value="999999")re"),
      1);
}

}  // namespace
