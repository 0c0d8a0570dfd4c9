// The diagram program's options and output: its help, its refusals of an
// option, its width and language, and a diagram it cannot write.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "diagram_paths.h"
#include "diagram_support.h"
#include "trace_text.h"

namespace {

using diagram_test::draw;

// The trailing newline is part of each constant, so its length is also the offset at which the
// help's second line begins.
constexpr const char* kUsageStart = "Usage: array2d_diagram [OPTION]... [FILE]\n";
constexpr const char* kKoreanUsageStart = "사용법: array2d_diagram [OPTION]... [FILE]\n";

// The function-local static is filled on the first call and kept for the rest of the process, so
// the tests here all draw the same transcript without fetching it again.
const std::string& small_transcript() {
  static const std::string transcript = diagram_test::transcript_of(kDiagramSmallDemo);
  return transcript;
}

using Environment = std::vector<std::pair<std::string, std::string>>;

// The variables the diagram reads, set as given (empty: as if not set) while
// this object lives, for the children it starts; then as they were.
class ScopedEnvironment {
 public:
  // All five variables are blanked before the settings go in, so a locale or COLUMNS from the
  // shell running the tests cannot change a result. A setting outside this list would be applied
  // but not restored.
  explicit ScopedEnvironment(const Environment& settings) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "COLUMNS"}) {
      const char* value = std::getenv(name);
      // The value is copied before set() changes it, and a null from getenv becomes an empty
      // string, so unset and empty are saved alike.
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
  // One object does the restoring; a copy would write the saved values back a second time, perhaps
  // under a later scope.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ScopedEnvironment(ScopedEnvironment&&) = delete;
  ScopedEnvironment& operator=(ScopedEnvironment&&) = delete;

 private:
  static void set(const std::string& name, const std::string& value) {
#ifdef _WIN32
    // An empty value removes the variable here, while setenv below leaves it present but empty.
    _putenv_s(name.c_str(), value.c_str());
#else
    // The final 1 overwrites an existing value; with 0, neither blanking nor restoring would take
    // effect.
    setenv(name.c_str(), value.c_str(), 1);
#endif
  }

  Environment saved_;
};

// The named guard lives until draw has returned its result, so the child starts under these
// settings and the old ones come back afterwards.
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
      // For example, the six bytes EC 8A A4 ED 83 9D count 2+0+0+2+0+0, four columns, where six
      // ASCII letters count six.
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
    const char* first_line;
    const char* second_line_start;
  };
  // Between them the cases show that --lang works on either side of --help, that LANG alone
  // selects Korean, and that --lang en overrides a Korean LC_ALL.
  const std::vector<Case> cases{
      {{"--help"}, {}, kUsageStart, "Reads the transcript"},
      {{"--help", "--lang", "ko"}, {}, kKoreanUsageStart, "array2d_demo \xEC\x8B\xA4\xED\x96\x89"},
      {{"--lang", "ko", "--help"}, {}, kKoreanUsageStart, "array2d_demo \xEC\x8B\xA4\xED\x96\x89"},
      {{"--help"},
       {{"LANG", "ko_KR.UTF-8"}},
       kKoreanUsageStart,
       "array2d_demo \xEC\x8B\xA4\xED\x96\x89"},
      {{"--help", "--lang", "en"},
       {{"LC_ALL", "ko_KR.UTF-8"}},
       kUsageStart,
       "Reads the transcript"},
  };
  for (const Case& c : cases) {
    const ProcessResult help = draw_in(c.environment, c.args);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(help.out.rfind(c.first_line, 0), 0U) << help.out;
    EXPECT_EQ(help.out.find(c.second_line_start), std::strlen(c.first_line)) << help.out;
    EXPECT_NE(help.out.find("--width N"), std::string::npos);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.exit_code, 0);
  }
}

// The text's width: --width, else COLUMNS when it is a width (34 at least),
// else 80; its language: --lang, else LANGUAGE, else the locale.
TEST(DiagramProgramTest, WidthAndLanguageComeFromOptionsThenEnvironment) {
  struct Case {
    std::vector<std::string> args;
    Environment environment;
    std::size_t width;
    const char* heading;
  };
  // The locale cases fix the precedence: LC_ALL hides LC_MESSAGES, which hides LANG. For COLUMNS,
  // a word falls back to 80, while 20 is raised to 34.
  const std::vector<Case> cases{
      {{"--text"}, {}, 80, "stack"},
      {{"--text"}, {{"COLUMNS", "132"}}, 132, "stack"},
      {{"--text"}, {{"COLUMNS", "wide"}}, 80, "stack"},
      {{"--text"}, {{"COLUMNS", "20"}}, 34, "stack"},
      {{"--text"}, {{"LANGUAGE", "ko"}, {"LANG", "en_US.UTF-8"}}, 80, "\xEC\x8A\xA4\xED\x83\x9D"},
      {{"--text", "--width", "60"}, {{"COLUMNS", "132"}}, 60, "stack"},
      {{"--text"}, {{"LANG", "ko_KR.UTF-8"}}, 80, "\xEC\x8A\xA4\xED\x83\x9D"},
      {{"--text"}, {{"LC_MESSAGES", "ko_KR"}, {"LANG", "en_US"}}, 80, "\xEC\x8A\xA4\xED\x83\x9D"},
      {{"--text"}, {{"LC_ALL", "C"}, {"LC_MESSAGES", "ko_KR.UTF-8"}}, 80, "stack"},
      {{"--text", "--lang", "en"}, {{"LANG", "ko_KR.UTF-8"}}, 80, "stack"},
  };
  for (const Case& c : cases) {
    const ProcessResult drawn = draw_in(c.environment, c.args);
    ASSERT_EQ(drawn.exit_code, 0) << drawn.err;
    // Within the width, and only just.
    const std::size_t widest = widest_line(drawn.out);
    EXPECT_LE(widest, c.width) << c.width;
    // The lower bound catches a width that was ignored: with COLUMNS at 132 the widest line must
    // take 123 to 132 columns, so a diagram drawn at 80 fails. The smallest width, 34, keeps the
    // unsigned subtraction from wrapping.
    EXPECT_GT(widest, c.width - 10) << c.width;
    // The newline in front requires the heading to begin a line, so the same word inside a
    // sentence does not count.
    EXPECT_NE(drawn.out.find("\n" + std::string(c.heading)), std::string::npos) << drawn.out;
  }
}

TEST(DiagramProgramTest, DiagramThatCannotBeWrittenIsAFailure) {
  struct Case {
    const char* what;
    StdoutTarget out;
    // Kept as an errno value and put through strerror below, so the expected message follows the
    // platform's own wording.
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
    // A platform that cannot set up one target reports why and moves on, so the other case still
    // runs.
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

}  // namespace
