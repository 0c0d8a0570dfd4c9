// The elision of a large run: a 1000 x 1000 grid drawn by the program with its
// first and last rows and elements, every gap counted, in a diagram that stays small;
// and the step-through page of a run of many rows, many columns or both, under 1 MiB.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "captions.h"
#include "demo_builds.h"
#include "diagram_paths.h"
#include "diagram_support.h"
#include "language.h"
#include "stepping.h"
#include "trace_text.h"
#include "transcript.h"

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

// The transcript of a rows x cols run as the demo writes it on x86-64 Linux (each block in
// the chunk glibc gives next: its bytes and 8 more, rounded up to 16, at least 32), made a
// line at a time as it is read: millions of rows take no memory but the parsed run's own.
class MadeRun {
 public:
  MadeRun(int rows, int cols) : rows_(rows), cols_(cols), pending_(trace::header(kGrid, row(0))) {}

  std::size_t read(char* into, std::size_t most) {
    std::size_t got = 0;
    while (got < most && (at_ < pending_.size() || next())) {
      const std::size_t part = std::min(most - got, pending_.size() - at_);
      pending_.copy(std::next(into, static_cast<std::ptrdiff_t>(got)), part, at_);
      at_ += part;
      got += part;
    }
    return got;
  }

 private:
  static constexpr std::uintptr_t kGrid = 0x7ffc2a3b4c50;
  static constexpr std::uintptr_t kRowArray = 0x55aa525c2eb8;

  [[nodiscard]] static std::uintptr_t row(std::int64_t k) {
    return kRowArray + static_cast<std::uintptr_t>(k) * trace::kRowObjectSize;
  }
  [[nodiscard]] std::uintptr_t block(std::int64_t k) const {
    const auto rows = static_cast<std::uintptr_t>(rows_);
    const auto bytes = static_cast<std::uintptr_t>(cols_) * trace::kIntSize;
    const std::uintptr_t chunk = std::max<std::uintptr_t>(32, (bytes + 8 + 15) / 16 * 16);
    return row(0) + rows * trace::kRowObjectSize + 16 + static_cast<std::uintptr_t>(k) * chunk;
  }

  // The line after the last one read into pending_; false after the transcript's end.
  bool next() {
    at_ = 0;
    const std::int64_t cells = std::int64_t{rows_} * cols_;
    const std::int64_t n = line_++;
    if (n < rows_) {
      pending_ = trace::storage_line(row(n), block(n), cols_);
    } else if (const std::int64_t cell = n - rows_; cell < cells) {
      const std::int64_t k = cell / cols_;
      const std::uintptr_t element =
          block(k) + static_cast<std::uintptr_t>(cell % cols_) * trace::kIntSize;
      const std::string count = std::to_string(cell);
      pending_ = "-  k:" + std::to_string(k) + "   p:" + std::to_string(cell % cols_) +
                 "   cnt:" + count + "       main    " + trace::hex(row(k)) + "  " +
                 trace::hex(element) + "  " + count + "=" + trace::kLineEnd;
    } else if (cell == cells && (rows_ < 2 || cols_ < 2)) {
      pending_ = trace::kRule + trace::kStop;
    } else if (cell == cells) {
      const std::string value = std::to_string(cols_ + 1);
      pending_ = trace::kRule + "printf   arr[1][1]   :  " + value + trace::kLineEnd +
                 "cout     arr[1][1]   :  " + value + trace::kLineEnd + trace::kRule +
                 trace::kGridDestroyed;
    } else if (rows_ >= 2 && cols_ >= 2 && cell - cells <= rows_) {
      pending_ = trace::kRowDestroyed;
    } else {
      pending_.clear();
    }
    return !pending_.empty();
  }

  int rows_;
  int cols_;
  std::int64_t line_ = 0;  // the storage lines, then the cell lines, then the summary's
  std::string pending_;
  std::size_t at_ = 0;
};

// A page carries what it draws: many rows, many columns or both, it stays under 1 MiB. A
// sanitized build reads two million rows in about a minute, so it leaves that shape out: the
// page's size is the same in every build.
TEST(LargeRunTest, AnyShapesPageIsUnderAMebibyte) {
  constexpr std::size_t kMebibyte = std::size_t{1} << 20U;
  constexpr int kManyRows = 2000000;
  for (const auto& [rows, cols] :
       {std::pair{1000, 1000}, {2, 300000}, {kManyRows, 1}, {1, kManyRows}}) {
    if (kSanitized && (rows == kManyRows || cols == kManyRows)) {
      continue;
    }
    MadeRun transcript(rows, cols);
    const diagram::Run run = diagram::parse_transcript(
        [&transcript](char* into, std::size_t most) { return transcript.read(into, most); });
    ASSERT_EQ(run.rows, rows);
    ASSERT_EQ(run.cols, cols);
    EXPECT_LT(diagram::render_page(run, diagram::Captions(diagram::Language::kEnglish)).size(),
              kMebibyte)
        << rows << " x " << cols;
  }
}

}  // namespace
