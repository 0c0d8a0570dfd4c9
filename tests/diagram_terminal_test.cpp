// Text for a person reaches a terminal that may not be UTF-8: on POSIX
// systems the program writes it in the locale's character set (checked with
// real locales that tests/diagram_locales.cmake generates, in a child whose
// environment sets them); anything but a Windows console takes the bytes as
// they are. The conversion itself, and which outputs take it, are checked in
// process by diagram_command_test; a Windows console under Wine, by
// tests/diagram_console.cmake.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "diagram_paths.h"
#include "diagram_support.h"
#include "process.h"
#include "terminal.h"

namespace {

const std::string kStackUtf8 = "\xEC\x8A\xA4\xED\x83\x9D";                    // 스택
const std::string kConstructorUtf8 = "\xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90";  // 생성자

// The refusal of --bogus in Korean, in EUC-KR, which code page 949 extends.
const std::string kBogusInEucKr =
    "array2d_diagram: \xBE\xCB \xBC\xF6 \xBE\xF8\xB4\xC2 \xBF\xC9\xBC\xC7 '--bogus'\n"
    "\xC0\xDA\xBC\xBC\xC7\xD1 \xBB\xE7\xBF\xEB\xB9\xFD: 'array2d_diagram --help'\n";
const std::string kBogusInUtf8 =
    "array2d_diagram: \xEC\x95\x8C \xEC\x88\x98 \xEC\x97\x86\xEB\x8A\x94 \xEC\x98\xB5\xEC\x85\x98 "
    "'--bogus'\n\xEC\x9E\x90\xEC\x84\xB8\xED\x95\x9C \xEC\x82\xAC\xEC\x9A\xA9\xEB\xB2\x95: "
    "'array2d_diagram --help'\n";
// The first line of the 3 x 5 run's text form in Korean, in EUC-KR, its
// multiplication sign too.
const std::string kTextTitleInEucKr =
    "array2d_diagram: 3\xA1\xBF"
    "5 2\xC2\xF7\xBF\xF8 \xB9\xE8\xBF\xAD, \xBD\xC7\xC7\xE0\xC0\xCC "
    "\xC3\xE2\xB7\xC2\xC7\xD1 \xC1\xD6\xBC\xD2\xB7\xCE \xB1\xD7\xB7\xC8\xB4\xD9\n";

// Run by tests/diagram_locales.cmake, with LOCPATH naming the folder of the
// locales it made: each locale variable set as given and the others cleared,
// as a user's shell sets them.
TEST(DiagramTerminalLocaleTest, WritesInTheLocalesCharacterSet) {
  const char* locales = std::getenv("LOCPATH");
  if (locales == nullptr) {
    GTEST_SKIP() << "run by tests/diagram_locales.cmake, which makes the locales";
  }
  const std::string transcript =
      diagram_test::read_file(std::string(kDiagramCases) + "/fixtures/3x5.txt");
  struct Case {
    std::vector<std::string> locale;  // NAME=value for env
    std::vector<std::string> args;
    std::string err;
    std::string out_start;
    std::string out_has;
  };
  const std::vector<Case> cases = {
      {{"LANG=ko_KR.EUC-KR"}, {"--bogus"}, kBogusInEucKr, "", ""},
      {{"LANG=ko_KR.CP949"}, {"--bogus"}, kBogusInEucKr, "", ""},
      {{"LC_ALL=ko_KR.EUC-KR"}, {"--bogus"}, kBogusInEucKr, "", ""},
      {{"LANG=ko_KR.EUC-KR"}, {"--text"}, "", kTextTitleInEucKr, "\n\xBD\xBA\xC5\xC3"},
      // The SVG and the page say they are UTF-8, and are.
      {{"LANG=ko_KR.EUC-KR"}, {}, "", "<?xml", kStackUtf8},
      {{"LANG=ko_KR.EUC-KR"}, {"--html"}, "", "<!DOCTYPE html>", kStackUtf8},
      // The C locale names no terminal's set, and a locale not installed none either.
      {{"LC_ALL=C", "LANG=ko_KR.EUC-KR"}, {"--lang", "ko", "--bogus"}, kBogusInUtf8, "", ""},
      {{"LANG=ko_KR.UTF-8"}, {"--bogus"}, kBogusInUtf8, "", ""},
  };
  for (const Case& c : cases) {
    ProcessOptions options;
    options.args = {"LANGUAGE=", "LC_ALL=", "LC_CTYPE=", "LC_MESSAGES=", "LANG="};
    options.args.insert(options.args.end(), c.locale.begin(), c.locale.end());
    options.args.emplace_back(kDiagramProgram);
    options.args.insert(options.args.end(), c.args.begin(), c.args.end());
    options.input = transcript;
    const ProcessResult run = run_program("/usr/bin/env", options);
    const std::string what = c.locale.back() + (c.args.empty() ? "" : " " + c.args[0]);
    EXPECT_EQ(run.err, c.err) << what;
    EXPECT_EQ(run.out.substr(0, c.out_start.size()), c.out_start) << what;
    EXPECT_NE(run.out.find(c.out_has), std::string::npos) << what;
  }
}

// The same bytes reach a file or a pipe as they are: UTF-8 is not converted.
TEST(DiagramTerminalTest, AnythingButAConsoleTakesTheBytes) {
  const diagram_test::TempFolder folder;
  const std::string path = folder.path() + "/out.txt";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(diagram::write_text(file, kConstructorUtf8 + "\n\xBC\xD2"));
  std::fclose(file);
  EXPECT_EQ(diagram_test::read_file(path), kConstructorUtf8 + "\n\xBC\xD2");
}

}  // namespace
