// The elision of a large run: a 1000 x 1000 grid drawn by the program with its
// first and last rows and elements, every gap counted, in a diagram that stays small.

#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "diagram_paths.h"
#include "diagram_support.h"

namespace {

using diagram_test::draw;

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
