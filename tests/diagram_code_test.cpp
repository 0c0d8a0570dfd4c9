// Where the demo's source, as this build embeds it, writes each kind of line.
// The places are found in src/ itself: a change to src/ that leaves a kind of
// line without its one statement, or moves it to another function, fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "captions.h"
#include "code.h"
#include "diagram_fixtures.h"
#include "drawing.h"
#include "transcript.h"

namespace {

using diagram::Happening;

struct Writer {
  Happening what;
  std::string_view path;
  std::string_view function;
};

// Each kind of line, and the file and function whose print statement writes it.
const std::vector<Writer> kWriters = {
    {Happening::kGridMade, "src/arrays.h", "Array2D::print_header"},
    {Happening::kRowArrayMade, "src/arrays.h", "Array2D::print_header"},
    {Happening::kRowArrayShownAgain, "src/arrays.h", "Array2D::print_header"},
    {Happening::kBlockMade, "src/arrays.h", "Array1D::print_storage"},
    {Happening::kCellStored, "src/main.cpp", "fill"},
    {Happening::kRuleAfterCells, "src/main.cpp", "print_summary"},
    {Happening::kReadByPrintf, "src/main.cpp", "print_summary"},
    {Happening::kReadByCout, "src/main.cpp", "print_summary"},
    {Happening::kRuleAfterReadBack, "src/main.cpp", "print_summary"},
    {Happening::kStopped, "src/arrays.h", "index_range_stop"},
    {Happening::kGridDestroyed, "src/arrays.h", "Array2D::~Array2D"},
    {Happening::kRowDestroyed, "src/arrays.h", "Array1D::~Array1D"},
    {Happening::kRowUnwound, "src/arrays.h", "Array1D::~Array1D"},
};

// Line `line` (from 1) of the embedded file `path`.
std::string source_line(std::string_view path, std::size_t line) {
  for (const diagram::SourceFile& file : diagram::demo_sources()) {
    if (file.path != path) {
      continue;
    }
    std::size_t start = 0;
    for (std::size_t n = 1; n < line && start != std::string_view::npos; ++n) {
      start = file.text.find('\n', start);
      start = start == std::string_view::npos ? start : start + 1;
    }
    if (start != std::string_view::npos) {
      return std::string(file.text.substr(start, file.text.find('\n', start) - start));
    }
  }
  return {};
}

bool prints(const std::string& line) {
  return line.find("printf") != std::string::npos || line.find("cout") != std::string::npos;
}

TEST(DiagramCodeTest, EveryKindOfLineHasItsOneStatementWhereTheCodeHasIt) {
  for (const Writer& writer : kWriters) {
    const std::vector<diagram::SourcePlace> found = diagram::statements_writing(writer.what);
    const bool rule =
        writer.what == Happening::kRuleAfterCells || writer.what == Happening::kRuleAfterReadBack;
    // The two rules are the same statement, written twice.
    ASSERT_EQ(found.size(), rule ? 2U : 1U) << writer.function;
    for (const diagram::SourcePlace& place : found) {
      EXPECT_EQ(place.path, writer.path);
      EXPECT_EQ(place.function, writer.function);
      EXPECT_TRUE(prints(source_line(place.path, place.line))) << place.line;
    }
  }
}

// A 2 x 4 run that completes, as the demo wrote it: lines 14 and 17 are the rules.
diagram::Run complete_2x4() {
  std::istringstream in(fixtures::kJemalloc2x4);
  return diagram::parse_transcript(in);
}

TEST(DiagramCodeTest, EachLinesCallsLeadFromMainToItsStatement) {
  const diagram::Run run = complete_2x4();
  const diagram::LineSource first_rule = diagram::source_of_line(run, 14);
  const diagram::LineSource second_rule = diagram::source_of_line(run, 17);
  EXPECT_LT(first_rule.place.line, second_rule.place.line);
  for (diagram::LineNumber n = 1; n <= diagram::last_line(run); ++n) {
    const diagram::LineSource source = diagram::source_of_line(run, n);
    ASSERT_GE(source.calls.size(), 2U);
    EXPECT_EQ(source.calls.front(), "main");
    EXPECT_EQ(source.calls.back(), source.place.function) << n;
    // The demo has no recursion: no function is its own caller.
    EXPECT_EQ(std::adjacent_find(source.calls.begin(), source.calls.end()), source.calls.end())
        << n << ": " << diagram::call_chain(source.calls);
  }
  EXPECT_EQ(diagram::call_chain(diagram::source_of_line(run, 4).calls),
            "main \u2192 run \u2192 Array2D::Array2D \u2192 Array1D::Setlen \u2192 "
            "Array1D::print_storage");
}

// A 3 x 4 run whose Setlen ran out of memory making row 1's block: its rows are
// destroyed, lines 5 to 7, by the destructor that the grid's constructor's
// unwinding calls, and std::bad_alloc came from the statement that obtains a block.
TEST(DiagramCodeTest, TheUnwindingsLinesAreTheRowsDestructorsCalledByTheConstructor) {
  diagram::Run run;
  run.rows = 3;
  run.cols = 4;
  run.grid_line = 1;
  run.row_array_line = 2;
  run.failed = diagram::FailedConstruction{1};
  for (diagram::LineNumber n = 5; n <= 7; ++n) {
    EXPECT_EQ(diagram::call_chain(diagram::source_of_line(run, n).calls),
              "main \u2192 run \u2192 Array2D::Array2D (unwinding after std::bad_alloc) \u2192 "
              "Array1D::~Array1D")
        << n;
  }
  const diagram::SourcePlace thrown = diagram::block_allocation();
  EXPECT_EQ(thrown.function, "Array1D::Setlen");
  EXPECT_NE(source_line(thrown.path, thrown.line).find("make_block<int>(n)"), std::string::npos);
}

TEST(DiagramCodeTest, TheGridIsTheLocalOfTheFunctionTheCaptionsName) {
  EXPECT_EQ(diagram::grid_owner(), "run");
  for (const auto language : {diagram::Language::kEnglish, diagram::Language::kKorean}) {
    const diagram::Drawing drawing =
        diagram::drawing_of(complete_2x4(), diagram::Captions(language));
    EXPECT_NE(drawing.grid_box.subtitle.find(diagram::grid_owner()), std::string::npos)
        << drawing.grid_box.subtitle;
    EXPECT_EQ(drawing.grid_box.subtitle.find("main"), std::string::npos);
  }
}

TEST(DiagramCodeTest, TheRowArrayIsReleasedByTheMemberThatOwnsIt) {
  const diagram::SourcePlace member = diagram::row_array_release();
  EXPECT_EQ(member.function, "Array2D::arr2");
  EXPECT_NE(source_line(member.path, member.line).find("unique_ptr<Array1D[]> arr2;"),
            std::string::npos);
}

}  // namespace
