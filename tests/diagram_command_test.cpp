// The diagram's command line, run in this process on a console of strings:
// for each command line, its exit status, whether it wrote on standard
// output, and its one line on standard error (a usage error's followed by the
// hint). An option that is wrong whatever the input is found before a byte
// of input is read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "command.h"
#include "diagram_paths.h"
#include "diagram_support.h"
#include "steps_folder.h"

namespace {

// A 3 x 5 run, 29 lines.
std::string transcript() {
  return diagram_test::read_file(std::string(kDiagramCases) + "/fixtures/3x5.txt");
}

#ifdef _WIN32
constexpr bool kForWindows = true;
#else
constexpr bool kForWindows = false;
#endif

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
  bool read = false;  // whether standard input was read
};

// Environment variables and their values; any other is not set.
using Environment = std::map<std::string, std::string>;

// Runs the program on args, with `input` on standard input, the environment
// given, and a terminal of the character set named (none: UTF-8).
Ran run(const std::vector<std::string>& args, const std::string& input,
        const Environment& environment = {}, const std::string& charset = {}) {
  Ran ran;
  std::size_t at = 0;
  const diagram::Console console{[&](char* into, std::size_t most) {
                                   ran.read = true;
                                   const std::size_t got = input.copy(into, most, at);
                                   at += got;
                                   return got;
                                 },
                                 [&](std::string_view text) {
                                   ran.out += text;
                                   return true;
                                 },
                                 [&](std::string_view text) { ran.err += text; },
                                 [&](const char* name) -> const char* {
                                   const auto set = environment.find(name);
                                   return set == environment.end() ? nullptr : set->second.c_str();
                                 },
                                 charset};
  const std::vector<std::string_view> views(args.begin(), args.end());
  ran.status = diagram::run_diagram(views, console);
  return ran;
}

std::string usage_error(const std::string& line) {
  return "array2d_diagram: " + line + "\nTry 'array2d_diagram --help'.\n";
}

// A usage error in Korean: its line and the hint, as a Korean reader reads them.
std::string korean_usage_error(const std::string& line) {
  return "array2d_diagram: " + line + "\n자세한 사용법: 'array2d_diagram --help'\n";
}

const Environment kKoreanLocale{{"LANG", "ko_KR.UTF-8"}};

const std::string kWidthTakes =
    "--width takes a number of columns from 34, the narrowest that holds the boxes, to 10000";

const std::string kPredictTakes =
    "--predict asks the question before one line of one run: it takes --at and --text, and "
    "neither --index nor --compare";

struct CommandLine {
  std::vector<std::string> args;
  int status;
  std::string err;   // all of standard error
  bool reads_input;  // whether standard input is read
  Environment environment = {};
  std::string out_start = {};  // how standard output begins, when it is the help
  std::string charset = {};    // the terminal's, when it is not UTF-8
};

TEST(DiagramCommandTest, EachCommandLineGivesItsStatusAndOneLine) {
  const diagram_test::TempFolder folder;
  const std::string saved = folder.write("run.txt", transcript());
  const std::string missing = folder.path() + "/missing.txt";
  const std::vector<CommandLine> lines = {
      // Drawn: from standard input, "-" or a file, options before or after it.
      {{}, 0, "", true},
      {{"-"}, 0, "", true},
      {{"--text", "--", "-"}, 0, "", true},
      {{saved}, 0, "", false},
      {{saved, "--text", "--width=60"}, 0, "", false},
      {{"--text", "--width", "10000"}, 0, "", true},
      {{"--html", "--lang", "ko", saved}, 0, "", false},
      {{"--at", "5", "--text", "-"}, 0, "", true},
      // --index answers in one line, by default when every part stands, or after --at's line.
      {{"--index", "arr[0][8]"}, 0, "", true, {}, "arr[0][8] is outside row 0's 5 elements"},
      {{"--index=arr[1][+1]", "--at", "4"}, 0, "", true, {}, "arr[1][1]: row 1 has no block yet"},
      {{"--index", "arr[0][08]", "--lang", "ko"}, 0, "", true, {}, "08: 진법에 없는 숫자가"},
      // --help alone writes the help, and wins over any other option, even a wrong one.
      {{"--help"}, 0, "", false},
      {{"--lang", "--help"}, 0, "", false},
      {{"--width", "0", "--help"}, 0, "", false},
      {{"--help", "--version", missing}, 0, "", false},
      {{"--version", "--text"}, 0, "", false},
      // Usage errors: one line and the hint, before any input is read.
      {{"--bogus"}, 2, usage_error("unknown option '--bogus'"), false},
      // An unknown option, or a value on an option that takes none, even beside --help:
      // the line does not say what it asks for.
      {{"--bogus", "--help"}, 2, usage_error("unknown option '--bogus'"), false},
      {{"--bogus", "--version"}, 2, usage_error("unknown option '--bogus'"), false},
      {{"--version", "--bogus"}, 2, usage_error("unknown option '--bogus'"), false},
      {{"--help=1"}, 2, usage_error("--help takes no value, not '1'"), false},
      {{"--version=x"}, 2, usage_error("--version takes no value, not 'x'"), false},
      {{"--help", "--text=yes"}, 2, usage_error("--text takes no value, not 'yes'"), false},
      // Named as written, value and all.
      {{"--=x"}, 2, usage_error("unknown option '--=x'"), false},
      {{"--bogus=1"}, 2, usage_error("unknown option '--bogus=1'"), false},
      // Each argument named as transcript bytes are shown: no line end, no escape reaches
      // the terminal, and the Korean of either encoding is shown as words.
      {{"--bogus\x1b[2J"}, 2, usage_error("unknown option '--bogus\\x1b[2J'"), false},
      {{"--lang", "k\no"}, 2, usage_error("--lang takes en or ko, not 'k\\x0ao'"), false},
      {{"--lang", "it's"}, 2, usage_error("--lang takes en or ko, not 'it\\x27s'"), false},
      // A backslash is itself, but before an x: every \x begins an escape.
      {{"--lang", "a\\b\\x"}, 2, usage_error("--lang takes en or ko, not 'a\\b\\x5cx'"), false},
      {{"--text", "--svg-please"}, 2, usage_error("unknown option '--svg-please'"), false},
      {{"-t"}, 2, usage_error("unknown option '-t'"), false},
      {{"--lang"}, 2, usage_error("--lang takes en or ko"), false},
      {{"--lang", "kr"}, 2, usage_error("--lang takes en or ko, not 'kr'"), false},
      {{"--lang=xx"}, 2, usage_error("--lang takes en or ko, not 'xx'"), false},
      {{"--width", "0"}, 2, usage_error(kWidthTakes + ", not '0'"), false},
      {{"--width", "80x"}, 2, usage_error(kWidthTakes + ", not '80x'"), false},
      {{"--width", "-80"}, 2, usage_error(kWidthTakes + ", not '-80'"), false},
      {{"--text", "--width"}, 2, usage_error(kWidthTakes), false},
      {{"--text", "--width", "10001"}, 2, usage_error(kWidthTakes + ", not '10001'"), false},
      // Narrower than an object's box, the text form would be cut past reading.
      {{"--text", "--width", "1"}, 2, usage_error(kWidthTakes + ", not '1'"), false},
      {{"--text", "--width", "33"}, 2, usage_error(kWidthTakes + ", not '33'"), false},
      {{"--text", "--width", "34"}, 0, "", true},
      {{"--width", "80"},
       2,
       usage_error("--width sets the text form's width: it takes --text"),
       false},
      {{"--html", "--width", "80"},
       2,
       usage_error("--width sets the text form's width: it takes --text"),
       false},
      {{"--html", "--at", "3"},
       2,
       usage_error("--html steps through every line: it takes neither --text nor --at"),
       false},
      // The paper form of one question: one line of one run, in the text form.
      {{"--predict", saved}, 2, usage_error(kPredictTakes), false},
      {{"--at", "3", "--predict"}, 2, usage_error(kPredictTakes), false},
      {{"--text", "--predict"}, 2, usage_error(kPredictTakes), false},
      {{"--at", "3", "--text", "--predict", "--compare", saved, saved},
       2,
       usage_error(kPredictTakes),
       false},
      {{"--at", "4", "--text", "--predict", saved}, 0, "", false},
      {{"--html", "--text"},
       2,
       usage_error("--html steps through every line: it takes neither --text nor --at"),
       false},
      {{"--at", "x"},
       2,
       usage_error("--at takes a line of the transcript, a number from 1, not 'x'"),
       false},
      {{"--at", "0", saved},
       2,
       usage_error("--at takes a line of the transcript, a number from 1, not '0'"),
       false},
      {{"--text=yes"}, 2, usage_error("--text takes no value, not 'yes'"), false},
      {{"--index"}, 2, usage_error("--index takes an index, as arr[0][8]"), false},
      {{"--index", "arr[0][8]", "--html"},
       2,
       usage_error("--index answers in one line of text: it takes neither --text nor --html"),
       false},
      {{saved, "other.txt"},
       2,
       usage_error("one transcript at most, not both '" + saved + "' and 'other.txt'"),
       false},
      {{"--bogus", "--lang", "xx"}, 2, usage_error("unknown option '--bogus'"), false},
      // --compare takes two transcripts, one of them standard input at most, and no FILE;
      // it draws, pages and answers as for one run, --at within both runs.
      {{"--compare", saved, saved}, 0, "", false},
      {{"--compare", "-", saved, "--text", "--width", "120"}, 0, "", true},
      {{"--compare=" + saved, "-", "--html"}, 0, "", true},
      {{"--compare", saved, saved, "--at", "5"}, 0, "", false},
      {{"--compare", saved, saved, "--index", "arr[0][8]"},
       0,
       "",
       false,
       {},
       "A (" + saved + "): arr[0][8] is outside row 0's 5 elements"},
      {{"--compare"},
       2,
       usage_error("--compare takes two transcripts, A and B, each a file or - for standard input"),
       false},
      {{"--compare", saved},
       2,
       usage_error("--compare takes two transcripts, A and B, each a file or - for standard input"),
       false},
      {{"--compare", saved, "--text"},
       2,
       usage_error("--compare takes two transcripts, A and B, each a file or - for standard "
                   "input, not '--text'"),
       false},
      {{"--compare", "-", "-"},
       2,
       usage_error("only one of --compare's transcripts can be standard input, -"),
       false},
      {{"--compare", saved, saved, "other.txt"},
       2,
       usage_error("--compare names both transcripts: it takes no other FILE, not 'other.txt'"),
       false},
      {{"--compare", saved, saved, "--html", "--at", "3"},
       2,
       usage_error("--html steps through every line: it takes neither --text nor --at"),
       false},
      {{"--compare", saved, saved, "--at", "30"},
       2,
       usage_error("--at takes a line of the transcript, from 1 to 29, not '30'"),
       false},
      {{"--compare", saved, missing},
       1,
       "array2d_diagram: cannot open '" + missing + "': " + std::strerror(ENOENT) + "\n",
       false},
      // --steps takes a folder and draws one run's every line; --force is --steps' own.
      {{"--steps"},
       2,
       usage_error("--steps takes a folder to write the pictures of every step in"),
       false},
      {{"--steps", ""},
       2,
       usage_error("--steps takes a folder to write the pictures of every step in, not ''"),
       false},
      {{"--steps", missing, "--at", "3"},
       2,
       usage_error("--steps draws every line of one run: it takes neither --at, --html, --index "
                   "nor --compare"),
       false},
      {{"--steps", missing, "--html"},
       2,
       usage_error("--steps draws every line of one run: it takes neither --at, --html, --index "
                   "nor --compare"),
       false},
      {{"--steps", missing, "--index", "arr[0][8]"},
       2,
       usage_error("--steps draws every line of one run: it takes neither --at, --html, --index "
                   "nor --compare"),
       false},
      {{"--steps", missing, "--compare", saved, saved},
       2,
       usage_error("--steps draws every line of one run: it takes neither --at, --html, --index "
                   "nor --compare"),
       false},
      {{"--force"},
       2,
       usage_error("--force lets --steps replace the pictures of an earlier --steps: it takes "
                   "--steps"),
       false},
      {{"--force=yes", "--steps", missing},
       2,
       usage_error("--force takes no value, not 'yes'"),
       false},
      {{"--compare", "-", "-"},
       2,
       korean_usage_error("--compare의 실행 기록 중 하나만 표준 입력(-)일 수 있다"),
       false,
       kKoreanLocale},
      {{"--force", "--lang", "ko"},
       2,
       korean_usage_error(
           "--force 옵션은 --steps가 전에 쓴 그림을 바꿔 쓰게 하므로 --steps와 함께 써야 한다"),
       false},
      // --at beyond the run's last line is the one option error that waits for the input,
      // even past the most lines a number holds.
      {{"--at", "30"},
       2,
       usage_error("--at takes a line of the transcript, from 1 to 29, not '30'"),
       true},
      {{"--at", "18446744073709551617"},
       2,
       usage_error("--at takes a line of the transcript, from 1 to 29, not '18446744073709551617'"),
       true},
      // What is no option is the transcript's path.
      {{"layout.svg"},
       1,
       "array2d_diagram: cannot open 'layout.svg': " + std::string(std::strerror(ENOENT)) + "\n",
       false},
      // In Korean, by --lang or the locale: the help and every option error, the
      // hint too. --lang decides wherever it stands, before or after the option
      // refused; a --lang that names no language is refused in the locale's.
      {{"--help", "--lang", "ko"},
       0,
       "",
       false,
       {},
       "사용법: array2d_diagram [OPTION]... [FILE]\n"},
      {{"--help"}, 0, "", false, kKoreanLocale, "사용법: array2d_diagram [OPTION]... [FILE]\n"},
      {{"--help", "--lang=en"},
       0,
       "",
       false,
       kKoreanLocale,
       "Usage: array2d_diagram [OPTION]... [FILE]\n"},
      {{"--bogus"}, 2, korean_usage_error("알 수 없는 옵션 '--bogus'"), false, kKoreanLocale},
      {{"--bogus", "--lang", "ko"}, 2, korean_usage_error("알 수 없는 옵션 '--bogus'"), false},
      {{"--lang", "ko", "-t"}, 2, korean_usage_error("알 수 없는 옵션 '-t'"), false},
      {{"--bogus", "--lang=en"}, 2, usage_error("unknown option '--bogus'"), false, kKoreanLocale},
      {{"--lang", "kr"},
       2,
       korean_usage_error("--lang 옵션은 en 또는 ko를 받는다 (받은 값: 'kr')"),
       false,
       kKoreanLocale},
      {{"--lang", "ko", "--lang", "kr"}, 2, usage_error("--lang takes en or ko, not 'kr'"), false},
      {{"--lang"},
       2,
       korean_usage_error("--lang 옵션은 en 또는 ko를 받는다"),
       false,
       kKoreanLocale},
      {{"--width", "0", "--text", "--lang", "ko"},
       2,
       korean_usage_error("--width 옵션은 34~10000 사이의 칸 수를 받는다 (상자가 들어가는 가장 "
                          "좁은 너비: 34칸) (받은 값: '0')"),
       false},
      // An option where a value was due is no value: the line was forgotten, and the
      // --lang after it still decides.
      {{"--at", "--lang", "ko"},
       2,
       korean_usage_error("--at 옵션은 실행 기록의 줄 번호, 즉 1 이상의 수를 받는다"),
       false},
      {{"--lang", "--at", "3"}, 2, usage_error("--lang takes en or ko"), false},
      {{"--help=1"},
       2,
       korean_usage_error("--help 옵션은 값을 받지 않는다 (받은 값: '1')"),
       false,
       kKoreanLocale},
      // LANGUAGE first, as gettext reads it, unless the locale is C.
      {{"--bogus"},
       2,
       korean_usage_error("알 수 없는 옵션 '--bogus'"),
       false,
       {{"LANGUAGE", "ko"}, {"LANG", "en_US.UTF-8"}}},
      {{"--bogus"},
       2,
       usage_error("unknown option '--bogus'"),
       false,
       {{"LANGUAGE", "en:ko"}, {"LANG", "ko_KR.UTF-8"}}},
      {{"--bogus"}, 2, usage_error("unknown option '--bogus'"), false, {{"LANGUAGE", "ko"}}},
      {{"--width", "80"},
       2,
       korean_usage_error("--width 옵션은 텍스트 형식의 너비를 정하므로 --text와 함께 써야 한다"),
       false,
       kKoreanLocale},
      {{"--html", "--at", "3"},
       2,
       korean_usage_error(
           "--html 옵션은 모든 줄을 차례로 보여 주므로 --text나 --at과 함께 쓸 수 없다"),
       false,
       kKoreanLocale},
      {{"--at", "x"},
       2,
       korean_usage_error(
           "--at 옵션은 실행 기록의 줄 번호, 즉 1 이상의 수를 받는다 (받은 값: 'x')"),
       false,
       kKoreanLocale},
      {{"--text=yes"},
       2,
       korean_usage_error("--text 옵션은 값을 받지 않는다 (받은 값: 'yes')"),
       false,
       kKoreanLocale},
      {{saved, "other.txt"},
       2,
       korean_usage_error("실행 기록은 하나만 줄 수 있다 (받은 것: '" + saved + "', 'other.txt')"),
       false,
       kKoreanLocale},
      // The run's last line, 29, takes 를 as 구 does.
      {{"--at", "30"},
       2,
       korean_usage_error("--at 옵션은 실행 기록의 1~29 사이의 줄 번호를 받는다 (받은 값: '30')"),
       true,
       kKoreanLocale},
      // A failure to open the transcript stays in English, as its refusals do.
      {{"--lang", "ko", missing},
       1,
       "array2d_diagram: cannot open '" + missing + "': " + std::strerror(ENOENT) + "\n",
       false},
      // For a terminal whose character set is not UTF-8, the help and every message in that
      // set: a Korean one in EUC-KR, each character a set lacks as '?'.
      {{"--bogus"},
       2,
       "array2d_diagram: \xBE\xCB \xBC\xF6 \xBE\xF8\xB4\xC2 \xBF\xC9\xBC\xC7 '--bogus'\n"
       "\xC0\xDA\xBC\xBC\xC7\xD1 \xBB\xE7\xBF\xEB\xB9\xFD: 'array2d_diagram --help'\n",
       false,
       kKoreanLocale,
       "",
       "EUC-KR"},
      {{"--bogus"},
       2,
       "array2d_diagram: ? ? ?? ?? '--bogus'\n??? ???: 'array2d_diagram --help'\n",
       false,
       kKoreanLocale,
       "",
       "ISO-8859-1"},
      {{"--help"},
       0,
       "",
       false,
       kKoreanLocale,
       "\xBB\xE7\xBF\xEB\xB9\xFD: array2d_diagram [OPTION]... [FILE]\n",
       "EUC-KR"},
      {{"--text", "--lang", "ko"},
       0,
       "",
       true,
       {},
       "array2d_diagram: 3\xA1\xBF"  // the multiplication sign
       "5 2\xC2\xF7\xBF\xF8 \xB9\xE8\xBF\xAD, \xBD\xC7\xC7\xE0\xC0\xCC "
       "\xC3\xE2\xB7\xC2\xC7\xD1 \xC1\xD6\xBC\xD2\xB7\xCE \xB1\xD7\xB7\xC8\xB4\xD9\n",
       "EUC-KR"},
      {{"--version"}, 0, "", false, {}, "array2d_diagram ", "EUC-KR"},
      // The SVG and the page say they are UTF-8, and are.
      {{"--lang", "ko"}, 0, "", true, {}, R"(<?xml version="1.0" encoding="UTF-8"?>)", "EUC-KR"},
      // After "--", everything is a path.
      {{"--", "--help"},
       1,
       "array2d_diagram: cannot open '--help': " + std::string(std::strerror(ENOENT)) + "\n",
       false},
      // A path that cannot be opened: status 1, the path and the system's reason.
      {{"--text", missing},
       1,
       "array2d_diagram: cannot open '" + missing + "': " + std::strerror(ENOENT) + "\n",
       false},
      // A path is named as an argument is: its line end escaped, its Korean as words, the
      // code page 949 of a Korean Windows' file name too.
      {{"a\nb.txt"},
       1,
       "array2d_diagram: cannot open 'a\\x0ab.txt': " +
           std::string(std::strerror(kForWindows ? EINVAL : ENOENT)) + "\n",  // Windows takes none
       false},
      {{"\xEC\x8B\xA4\xED\x96\x89.txt"},
       1,
       "array2d_diagram: cannot open '\xEC\x8B\xA4\xED\x96\x89.txt': " +
           std::string(std::strerror(ENOENT)) + "\n",
       false},
      {{"\xBD\xC7\xC7\xE0.txt"},
       1,
       "array2d_diagram: cannot open '\xEC\x8B\xA4\xED\x96\x89.txt': " +
           std::string(std::strerror(ENOENT)) + "\n",
       false},
  };
  for (const CommandLine& c : lines) {
    if (kForWindows && !c.charset.empty()) {
      continue;  // Windows names no character set: its console takes UTF-8 (terminal.h)
    }
    std::string what;
    for (const std::string& arg : c.args) {
      what += " " + arg;
    }
    const Ran ran = run(c.args, transcript(), c.environment, c.charset);
    EXPECT_EQ(ran.status, c.status) << what;
    EXPECT_EQ(ran.out.empty(), c.status != 0) << what;
    EXPECT_EQ(ran.out.substr(0, c.out_start.size()), c.out_start) << what;
    EXPECT_EQ(ran.err, c.err) << what;
    EXPECT_EQ(ran.read, c.reads_input) << what;
  }
}

// Each --index given is answered on a line of its own, in the order given, as it is alone: for
// one run, and for each of two compared.
TEST(DiagramCommandTest, EachIndexGivenIsAnsweredInOrderAsAlone) {
  const diagram_test::TempFolder folder;
  const std::string saved = folder.write("run.txt", transcript());
  const std::vector<std::string> indices = {"arr[0][8]", "arr[1][-1]", "arr[0][1x]", "arr[0][8]"};
  for (const std::vector<std::string>& source :
       {std::vector<std::string>{saved}, std::vector<std::string>{"--compare", saved, saved}}) {
    std::vector<std::string> all = source;
    std::string alone;
    for (const std::string& index : indices) {
      all.insert(all.end(), {"--index", index, "--at", "9"});
      std::vector<std::string> one = source;
      one.insert(one.end(), {"--at", "9", "--index", index});
      alone += run(one, "").out;
    }
    const Ran answered = run(all, "");
    EXPECT_EQ(answered.status, 0) << answered.err;
    EXPECT_EQ(answered.out, alone);
    EXPECT_EQ(std::count(alone.begin(), alone.end(), '\n'),
              static_cast<std::ptrdiff_t>(indices.size() * (source.size() == 1 ? 1 : 2)));
  }
}

// For a terminal of another character set, the text form is written in it;
// the SVG and the page, which declare UTF-8, stay UTF-8 whatever the terminal.
TEST(DiagramCommandTest, OnlyTextForAPersonTakesTheTerminalsCharacterSet) {
  if (kForWindows) {
    GTEST_SKIP() << "Windows names no character set: its console takes UTF-8 (terminal.h)";
  }
  const std::string stack_utf8 = "\xEC\x8A\xA4\xED\x83\x9D";  // 스택
  const std::string stack_euc_kr = "\xBD\xBA\xC5\xC3";
  struct Form {
    std::vector<std::string> args;
    const std::string& stack;
  };
  for (const Form& form :
       {Form{{"--text", "--lang", "ko"}, stack_euc_kr}, Form{{"--lang", "ko"}, stack_utf8},
        Form{{"--html", "--lang", "ko"}, stack_utf8}}) {
    const Ran ran = run(form.args, transcript(), {}, "EUC-KR");
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.out.find(form.stack), std::string::npos) << form.args[0];
    EXPECT_EQ(ran.out.find(form.stack == stack_utf8 ? stack_euc_kr : stack_utf8), std::string::npos)
        << form.args[0];
  }
}

// A transcript of the two --compare reads that the reader refuses is refused
// as it is alone, with the same line, after which of the two it is: A or B,
// by its path or "-".
TEST(DiagramCommandTest, AComparedTranscriptRefusedIsNamedAndRefusedAsAlone) {
  const diagram_test::TempFolder folder;
  const std::string good = folder.write("good.txt", transcript());
  const std::string cut_short = transcript().substr(0, transcript().find("this "));
  const std::string bad = folder.write("bad.txt", cut_short);
  const std::string alone = run({bad}, "").err;
  const std::string program = "array2d_diagram: ";
  ASSERT_EQ(alone.rfind(program + "line ", 0), 0U) << alone;
  const std::string refusal = alone.substr(program.size());
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string err;
  };
  const std::vector<Case> cases{
      {{"--compare", good, bad}, "", program + "B ('" + bad + "'): " + refusal},
      {{"--compare", bad, good, "--text"}, "", program + "A ('" + bad + "'): " + refusal},
      {{"--compare", "-", good, "--html"}, cut_short, program + "A ('-'): " + refusal},
      {{"--compare", good, "-", "--index", "arr[0][0]"},
       cut_short,
       program + "B ('-'): " + refusal}};
  for (const Case& c : cases) {
    const Ran ran = run(c.args, c.input);
    EXPECT_EQ(ran.status, 2) << c.err;
    EXPECT_EQ(ran.out, "") << c.err;
    EXPECT_EQ(ran.err, c.err);
  }
}

// The names of the files in a folder.
std::set<std::string> files_in(const std::string& path) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The path of a file in a folder.
std::string file_in(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

// "07": a line's number as wide as the run's last line's.
std::string numbered(int line, std::size_t digits) {
  const std::string number = std::to_string(line);
  return std::string(digits - number.size(), '0') + number;
}

// --steps DIR writes one file a line, named by its number, each the run
// right after that line exactly as --at draws it (SVG, or with --text the
// text form), and index.html, which links them all: nothing else.
TEST(DiagramCommandTest, StepsWritesAPictureOfEachLineAsAtDrawsItAndTheirIndex) {
  const diagram_test::TempFolder folder;
  constexpr int kLines = 29;  // of the 3 x 5 run
  for (const bool text : {false, true}) {
    const std::string steps = folder.path() + (text ? "/text" : "/pictures");
    std::vector<std::string> args{"--steps", steps, "--lang", "ko"};
    if (text) {
      args.emplace_back("--text");
    }
    const Ran ran = run(args, transcript());
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "");
    const std::string index = diagram_test::read_file(steps + "/index.html");
    EXPECT_NE(index.find("<html lang=\"ko\">"), std::string::npos);
    std::set<std::string> expected{"index.html"};
    for (int n = 1; n <= kLines; ++n) {
      const std::string name = "line-" + numbered(n, 2) + (text ? ".txt" : ".svg");
      expected.insert(name);
      std::vector<std::string> at{"--at", std::to_string(n), "--lang", "ko"};
      if (text) {
        at.emplace_back("--text");
      }
      EXPECT_EQ(diagram_test::read_file(file_in(steps, name)), run(at, transcript()).out) << name;
      EXPECT_NE(index.find("href=\"" + name + "\""), std::string::npos) << name;
    }
    EXPECT_EQ(files_in(steps), expected);
  }
}

// A run whose rows and elements are partly left out: every line has its
// picture, a line the diagram draws its own, the lines it leaves out one for
// each stretch, as the page steps through them; together once each.
TEST(DiagramCommandTest, StepsOfLinesLeftOutMakeOnePictureAStretch) {
  const diagram_test::TempFolder folder;
  const std::string fixture =
      diagram_test::read_file(std::string(kDiagramCases) + "/fixtures/7x8_gaps.txt");
  const std::string steps = folder.path() + "/steps";
  ASSERT_EQ(run({"--steps", steps}, fixture).status, 0);
  const std::regex named(R"re(line-(\d+)(?:-(\d+))?\.svg)re");
  std::vector<std::pair<int, int>> covered;
  for (const std::string& name : files_in(steps)) {
    std::smatch number;
    if (name == "index.html") {
      continue;
    }
    ASSERT_TRUE(std::regex_match(name, number, named)) << name;
    const int first = std::stoi(number[1]);
    const int last = number[2].matched ? std::stoi(number[2]) : first;
    covered.emplace_back(first, last);
    if (first == last) {
      EXPECT_EQ(diagram_test::read_file(file_in(steps, name)),
                run({"--at", std::to_string(first)}, fixture).out)
          << name;
    }
  }
  // The files sort as their lines do: by name.
  ASSERT_TRUE(std::is_sorted(covered.begin(), covered.end()));
  ASSERT_FALSE(covered.empty());
  EXPECT_EQ(covered.front().first, 1);
  for (std::size_t i = 1; i < covered.size(); ++i) {
    EXPECT_EQ(covered[i].first, covered[i - 1].second + 1) << covered[i].first;
  }
  const std::string end = run({"--at", "1000"}, fixture).err;  // names the run's last line
  EXPECT_NE(end.find("from 1 to " + std::to_string(covered.back().second) + ","), std::string::npos)
      << end;
  EXPECT_TRUE(std::any_of(covered.begin(), covered.end(),
                          [](const auto& lines) { return lines.first < lines.second; }));
}

// What --steps refuses to write into, before it reads any input, and what
// --force replaces: an earlier --steps' files, and nothing else.
TEST(DiagramCommandTest, StepsWritesOnlyIntoANewOrEmptyFolderOrOverItsOwnFiles) {
  const diagram_test::TempFolder folder;
  const std::string kept = folder.write("notes.txt", "a teacher's notes\n");
  const Ran full = run({"--steps", folder.path()}, transcript());
  EXPECT_EQ(full.status, 1);
  EXPECT_FALSE(full.read);
  EXPECT_EQ(full.err, "array2d_diagram: '" + folder.path() +
                          "' is not empty: --steps writes into a new or empty folder (--force "
                          "replaces the files of an earlier --steps)\n");
  EXPECT_EQ(files_in(folder.path()), std::set<std::string>{"notes.txt"});

  const Ran file = run({"--steps", kept}, transcript());
  EXPECT_EQ(file.status, 1);
  EXPECT_EQ(file.err, "array2d_diagram: '" + kept + "' is not a folder\n");
  const std::string deep = folder.path() + "/missing/steps";
  const Ran no_parent = run({"--steps", deep}, transcript());
  EXPECT_EQ(no_parent.status, 1);
  EXPECT_EQ(no_parent.err, "array2d_diagram: cannot make the folder '" + deep +
                               "': " + std::strerror(ENOENT) + "\n");

  // A longer run's steps first, then a shorter one's over them: none of the longer's stay.
  ASSERT_EQ(run({"--steps", folder.path(), "--force"}, transcript()).status, 0);
  const std::string fixture =
      diagram_test::read_file(std::string(kDiagramCases) + "/fixtures/2x4.txt");
  const Ran again = run({"--steps", folder.path(), "--force", "--text"}, fixture);
  ASSERT_EQ(again.status, 0) << again.err;
  std::set<std::string> expected{"notes.txt", "index.html"};
  for (int n = 1; n <= 20; ++n) {  // NOLINT(*-magic-numbers): the 2 x 4 run's lines
    expected.insert("line-" + numbered(n, 2) + ".txt");
  }
  EXPECT_EQ(files_in(folder.path()), expected);
  EXPECT_EQ(diagram_test::read_file(kept), "a teacher's notes\n");
}

#ifndef _WIN32
// No file is written through a symbolic link: not into a folder that is one,
// not over one that --force would replace, not through one made where a
// file is about to be written.
TEST(DiagramCommandTest, StepsWritesThroughNoSymbolicLink) {
  const diagram_test::TempFolder folder;
  const std::string outside = folder.write("outside.svg", "not a step\n");
  const std::string elsewhere = folder.path() + "/elsewhere";
  std::filesystem::create_directory(elsewhere);
  const std::string linked = folder.path() + "/linked";
  std::filesystem::create_directory_symlink(elsewhere, linked);
  const Ran through = run({"--steps", linked}, transcript());
  EXPECT_EQ(through.status, 1);
  EXPECT_EQ(through.err, "array2d_diagram: '" + linked +
                             "' is a symbolic link: --steps writes into a folder, not through a "
                             "link\n");
  EXPECT_TRUE(files_in(elsewhere).empty());

  std::filesystem::create_symlink(outside, elsewhere + "/line-01.svg");
  const Ran replaced = run({"--steps", elsewhere, "--force"}, transcript());
  EXPECT_EQ(replaced.status, 1);
  EXPECT_EQ(replaced.err, "array2d_diagram: '" + elsewhere +
                              "/line-01.svg' is not a file: --force replaces only the files of an "
                              "earlier --steps\n");

  const std::string steps = folder.path() + "/steps";
  const diagram::StepsFolder open(steps, false);
  std::filesystem::create_symlink(outside, steps + "/line-01.svg");
  EXPECT_THROW(open.write("line-01.svg", "a step\n"), diagram::FolderFailure);
  open.write("line-02.svg", "a step\n");
  EXPECT_THROW(open.write("line-02.svg", "another\n"), diagram::FolderFailure);
  EXPECT_EQ(diagram_test::read_file(outside), "not a step\n");
  EXPECT_EQ(diagram_test::read_file(steps + "/line-02.svg"), "a step\n");
}
#endif

// A folder opens as a file on POSIX systems and fails when read.
TEST(DiagramCommandTest, AFolderForTheTranscriptIsStatusOne) {
#ifdef _WIN32
  GTEST_SKIP() << "a folder does not open as a file on Windows";
#endif
  const diagram_test::TempFolder folder;
  const Ran ran = run({folder.path()}, "");
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, "array2d_diagram: cannot read '" + folder.path() +
                         "': " + std::strerror(EISDIR) + "\n");
}

}  // namespace
