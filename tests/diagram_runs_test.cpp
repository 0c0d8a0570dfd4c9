// The diagram of real runs of several shapes, piped from the demo: what a
// real run adds to the fixtures' expected files (diagram_expected_test). It
// is accepted, and each address of the run stands where it belongs: in the
// text form beside its object, in the SVG as the data of one box per element,
// row object and block.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "demo_build.h"
#include "demo_builds.h"
#include "diagram_support.h"
#include "trace_text.h"

namespace {

using diagram_test::draw;
using diagram_test::transcript_of;
using trace::Layout;
using trace::layout_of;

std::string str(std::int64_t n) { return std::to_string(n); }

bool completes(const DemoBuild& build) { return build.rows >= 2 && build.cols >= 2; }

std::int64_t block_bytes(const DemoBuild& build) { return std::int64_t{build.cols} * 4; }

// The transcript's first cell line, as the demo writes its lines.
std::int64_t first_cell_line(const DemoBuild& build) { return 4 + std::int64_t{build.rows}; }

// The attributes a real run's addresses decide: where each part lay, its size
// and what it held. Its lifetime's lines are the expected files' to check.
const std::set<std::string> kLayoutData = {"address", "bytes", "index", "ints", "line",
                                           "row",     "rows",  "size",  "value"};

// The layout's data- attributes of every box of one kind, in document order.
std::vector<std::map<std::string, std::string>> boxes_of(const std::string& svg,
                                                         const std::string& kind) {
  const std::regex box(R"(<g class="box" data-kind=")" + kind + R"("([^>]*)>)");
  const std::regex attribute(R"re( data-([a-z-]+)="([^"]*)")re");
  std::vector<std::map<std::string, std::string>> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), box); it != std::sregex_iterator();
       ++it) {
    std::map<std::string, std::string> data;
    const std::string attributes = (*it)[1];
    for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
         a != std::sregex_iterator(); ++a) {
      if (kLayoutData.count((*a)[1]) != 0) {
        data[(*a)[1]] = (*a)[2];
      }
    }
    found.push_back(data);
  }
  return found;
}

class DiagramOfRunTest : public ::testing::TestWithParam<DemoBuild> {
 protected:
  void SetUp() override {
    transcript_ = transcript_of(GetParam());
    at_ = layout_of(transcript_, GetParam().rows);
  }
  [[nodiscard]] const std::string& transcript() const { return transcript_; }
  [[nodiscard]] const Layout& at() const { return at_; }

 private:
  std::string transcript_;
  Layout at_;
};

// What a real run adds to the fixtures' expected files: it is accepted, and
// every address it printed stands where it belongs, in the order of the rows.
TEST_P(DiagramOfRunTest, TextFormShowsEveryAddressOfTheRun) {
  const DemoBuild& build = GetParam();
  const ProcessResult drawn = draw(transcript(), {"--text", "--lang", "en", "--width", "200"});
  ASSERT_EQ(drawn.exit_code, 0) << drawn.err;
  EXPECT_EQ(drawn.err, "");
  const std::string& text = drawn.out;
  std::size_t from = text.find("arr: Array2D @" + trace::hex(at().grid) + " ");
  EXPECT_NE(from, std::string::npos);
  EXPECT_NE(text.find("arr2 = " + trace::hex(at().row0) + " o"), std::string::npos);
  EXPECT_NE(text.find("row array @" + trace::hex(at().row0) + ":"), std::string::npos);
  for (int k = 0; k < build.rows; ++k) {
    const auto row = static_cast<std::uintptr_t>(k);
    from = text.find(
        "| [" + str(k) + "] @" + trace::hex(at().row0 + row * trace::kRowObjectSize) + " ", from);
    EXPECT_NE(from, std::string::npos) << "row " << k;
    if (build.cols > 0) {
      EXPECT_NE(text.find("arr1 = " + trace::hex(at().blocks[row]) + " o", from), std::string::npos)
          << "row " << k;
      EXPECT_NE(
          text.find("row " + str(k) + "'s block @" + trace::hex(at().blocks[row]) + ":", from),
          std::string::npos)
          << "row " << k;
    }
  }
}

TEST_P(DiagramOfRunTest, SvgHoldsABoxForEveryElementRowAndBlock) {
  const DemoBuild& build = GetParam();
  const ProcessResult drawn = draw(transcript());
  ASSERT_EQ(drawn.exit_code, 0) << drawn.err;
  EXPECT_EQ(drawn.err, "");
  EXPECT_EQ(drawn.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0U);
  EXPECT_EQ(drawn.out.substr(drawn.out.size() - 7), "</svg>\n");

  std::vector<std::map<std::string, std::string>> elements;
  std::vector<std::map<std::string, std::string>> rows;
  std::vector<std::map<std::string, std::string>> blocks;
  for (int k = 0; k < build.rows; ++k) {
    const auto row = static_cast<std::uintptr_t>(k);
    rows.push_back({{"address", trace::hex(at().row0 + row * trace::kRowObjectSize)},
                    {"index", str(k)},
                    {"size", str(trace::kRowObjectSize)}});
    if (build.cols == 0) {
      blocks.push_back({{"ints", "0"}, {"row", str(k)}});
      continue;
    }
    const std::uintptr_t block = at().blocks[row];
    blocks.push_back({{"address", trace::hex(block)},
                      {"bytes", str(block_bytes(build))},
                      {"ints", str(build.cols)},
                      {"row", str(k)}});
    for (int p = 0; p < build.cols; ++p) {
      const int cnt = k * build.cols + p;
      elements.push_back(
          {{"address", trace::hex(block + static_cast<std::uintptr_t>(p) * trace::kIntSize)},
           {"index", str(p)},
           {"line", str(first_cell_line(build) + cnt)},
           {"row", str(k)},
           {"value", str(cnt)}});
    }
  }
  EXPECT_EQ(boxes_of(drawn.out, "element"), elements);
  EXPECT_EQ(boxes_of(drawn.out, "row"), rows);
  EXPECT_EQ(boxes_of(drawn.out, "block"), blocks);
  const std::vector<std::map<std::string, std::string>> grid{
      {{"address", trace::hex(at().grid)},
       {"rows", str(build.rows)},
       {"size", str(trace::kRowObjectSize)}}};
  EXPECT_EQ(boxes_of(drawn.out, "grid"), grid);
  EXPECT_EQ(boxes_of(drawn.out, "note").size(), completes(build) ? 0U : 1U);
}

// The words in either encoding and either line end make the same diagram, and
// the same transcript always gives the same bytes.
TEST_P(DiagramOfRunTest, SameTranscriptSameDiagram) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--text"}}) {
    const std::string drawn = draw(transcript(), args).out;
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(draw(transcript(), args).out, drawn);
    EXPECT_EQ(draw(diagram_test::in_utf8(transcript()), args).out, drawn);
    EXPECT_EQ(draw(diagram_test::with_crlf(transcript()), args).out, drawn);
    EXPECT_EQ(draw(diagram_test::with_crlf(diagram_test::in_utf8(transcript())), args).out, drawn);
  }
}

std::string build_name(const ::testing::TestParamInfo<DemoBuild>& build) {
  return build.param.name;
}

// Every shape the demo is built in, but the one too large for memory.
INSTANTIATE_TEST_SUITE_P(Builds, DiagramOfRunTest, ::testing::ValuesIn(kDemoBuilds), build_name);

// A run whose rows exhaust a limited memory after the header and some rows
// got their blocks, as demo_test runs it: every form draws it, and the text
// names the row whose Setlen could not get its block and the grid never finished.
TEST(DiagramOfFailedRunTest, ARunOutOfMemoryIsDrawnNamingTheRowThatFailed) {
  ProcessOptions limited;
  limited.address_space_limit = std::uint64_t{16} << 20U;
  if (kSanitized) {
    GTEST_SKIP() << "a sanitized build cannot run out of memory cleanly";
  }
  if (const std::string why_not = why_unsupported(limited); !why_not.empty()) {
    GTEST_SKIP() << why_not;
  }
  const ProcessResult run = run_program(kBigRowsDemo.path, limited);
  ASSERT_EQ(run.exit_code, 1) << run.err;
  std::int64_t made = 0;
  for (std::size_t at = run.out.find("\nthis "); at != std::string::npos;
       at = run.out.find("\nthis ", at + 1)) {
    ++made;
  }
  ASSERT_GE(made, 1) << "no row got its block: the memory limit is too small";
  ASSERT_LT(made, kBigRowsDemo.rows) << "every row got its block";
  constexpr std::int64_t kHeaderLines = 3;
  const std::string lines = str(kHeaderLines + made + kBigRowsDemo.rows);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--html"}, {"--at", lines}, {"--text", "--lang", "en"}}) {
    const ProcessResult drawn = draw(run.out, args);
    EXPECT_EQ(drawn.exit_code, 0) << drawn.err;
    EXPECT_FALSE(drawn.out.empty());
  }
  const std::string text = draw(run.out, {"--text", "--lang", "en", "--width", "200"}).out;
  EXPECT_NE(text.find("Setlen could not get row " + str(made) + "'s block (std::bad_alloc)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("an unfinished 8 x " + str(kBigRowsDemo.cols) + " grid"), std::string::npos);
}

}  // namespace
