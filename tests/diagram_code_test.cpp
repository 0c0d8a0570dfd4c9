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

// A 1 x 4 run that stops at the read-back of cell (1, 1), on line 10.
diagram::Run stopped_1x4() {
  diagram::Run run;
  run.rows = 1;
  run.cols = 4;
  run.grid_line = 1;
  run.row_array_line = 2;
  run.first_cell_line = 5;
  run.rule_line = 9;
  run.stop_line = 10;
  return run;
}

TEST(DiagramCodeTest, EachLinesCallsLeadFromMainToItsStatement) {
  const diagram::Run run = complete_2x4();
  const diagram::LineSource first_rule = diagram::source_of_line(run, 14);
  const diagram::LineSource second_rule = diagram::source_of_line(run, 17);
  EXPECT_LT(first_rule.did.line, second_rule.did.line);
  for (diagram::LineNumber n = 1; n <= diagram::last_line(run); ++n) {
    const diagram::LineSource source = diagram::source_of_line(run, n);
    ASSERT_GE(source.calls.size(), 2U);
    EXPECT_EQ(source.calls.front(), "main");
    EXPECT_EQ(source.calls.back(), source.writers.front().function) << n;
    // The demo has no recursion: no function is its own caller.
    EXPECT_EQ(std::adjacent_find(source.calls.begin(), source.calls.end()), source.calls.end())
        << n << ": " << diagram::call_chain(source.calls);
  }
  EXPECT_EQ(diagram::call_chain(diagram::source_of_line(run, 4).calls),
            "main \u2192 run \u2192 Array2D::Array2D \u2192 Array1D::Setlen \u2192 "
            "Array1D::print_storage");
}

// What a line marks in the code: the statement that did what its step tells,
// by a text of its first line and its function, and how many print statements
// wrote the line.
struct Marks {
  diagram::LineNumber line;
  std::string_view did;
  std::string_view did_in;
  std::size_t writers;
};

// Each kind of line of a complete 2 x 4 run, and the stop of a 1 x 4 one.
const std::vector<Marks> kMarks = {
    {1, "\"this2 ", "Array2D::print_header", 1},
    {2, "arr2[]  :", "Array2D::print_header", 1},
    {3, "arr2    :", "Array2D::print_header", 1},
    // Setlen makes the block, then prints its line in four pieces.
    {5, "arr1 = make_block<int>(n);", "Array1D::Setlen", 4},
    // The step tells of the store, between the line's three prints.
    {11, "arr[k][p] = cnt;", "fill", 3},
    {14, "kRule", "print_summary", 1},
    // Each read-back reads the cell, then prints it.
    {15, "const int printed = arr[1][1];", "print_summary", 1},
    {16, "const int streamed = arr[1][1];", "print_summary", 1},
    {17, "kRule", "print_summary", 1},
    {18, "\"2 Array2\"", "Array2D::~Array2D", 1},
    {20, "\"1 Array1\"", "Array1D::~Array1D", 1},
};

bool ends_line(const std::string& line) {
  return line.find("\\n\"") != std::string::npos || line.find("std::endl") != std::string::npos;
}

TEST(DiagramCodeTest, EachLineMarksTheStatementThatDidItAndEveryOneThatWroteIt) {
  const diagram::Run run = complete_2x4();
  for (const Marks& marks : kMarks) {
    const diagram::LineSource source = diagram::source_of_line(run, marks.line);
    const diagram::SourcePlace& did = source.did;
    EXPECT_NE(source_line(did.path, did.line).find(marks.did), std::string::npos)
        << marks.line << ": " << source_line(did.path, did.line);
    EXPECT_EQ(did.function, marks.did_in) << marks.line;
    ASSERT_EQ(source.writers.size(), marks.writers) << marks.line;
    // One function's print statements, in order, the last ending the line.
    for (std::size_t i = 0; i < source.writers.size(); ++i) {
      const diagram::SourcePlace& writer = source.writers[i];
      EXPECT_EQ(writer.function, source.writers.front().function) << marks.line;
      EXPECT_TRUE(prints(source_line(writer.path, writer.line))) << marks.line;
      EXPECT_LE(writer.line, writer.last_line);
      EXPECT_EQ(ends_line(source_line(writer.path, writer.last_line)),
                i + 1 == source.writers.size())
          << marks.line << ": " << source_line(writer.path, writer.last_line);
      if (i > 0) {
        EXPECT_LT(source.writers[i - 1].last_line, writer.line) << marks.line;
      }
    }
  }
  const diagram::LineSource stop = diagram::source_of_line(stopped_1x4(), 10);
  EXPECT_EQ(stop.did.function, "index_range_stop");
  EXPECT_NE(source_line(stop.did.path, stop.did.line).find("Out of index range"),
            std::string::npos);
  EXPECT_EQ(stop.writers.size(), 1U);
}

// The place a caption names, "src/main.cpp:39-43", begins and ends with a
// statement marked in the writers' function and holds every one of them.
TEST(DiagramCodeTest, WhereALineWasWrittenSpansItsStatements) {
  const diagram::Run run = complete_2x4();
  for (diagram::LineNumber n = 1; n <= diagram::last_line(run); ++n) {
    const diagram::LineSource source = diagram::source_of_line(run, n);
    const diagram::SourcePlace& first = source.writers.front();
    std::vector<diagram::SourcePlace> marked = source.writers;
    if (source.did.function == first.function) {
      marked.push_back(source.did);
    }
    const std::string at = diagram::written_at(source);
    const std::string file = std::string(first.path) + ":";
    ASSERT_EQ(at.rfind(file, 0), 0U) << at;
    const std::size_t dash = at.find('-', file.size());
    const std::size_t from = std::stoul(at.substr(file.size()));
    const std::size_t to = dash == std::string::npos ? from : std::stoul(at.substr(dash + 1));
    EXPECT_TRUE(
        std::any_of(marked.begin(), marked.end(),
                    [from](const diagram::SourcePlace& place) { return place.line == from; }))
        << at;
    EXPECT_TRUE(std::any_of(marked.begin(), marked.end(), [to](const diagram::SourcePlace& place) {
      return place.last_line == to;
    })) << at;
    for (const diagram::SourcePlace& place : marked) {
      EXPECT_LE(from, place.line) << at;
      EXPECT_GE(to, place.last_line) << at;
    }
  }
  // A cell line's store lies among its prints; a storage line's allocation, in the caller.
  const std::string cell = diagram::written_at(diagram::source_of_line(run, 6));
  EXPECT_NE(cell.find('-'), std::string::npos) << cell;
  EXPECT_EQ(diagram::source_of_line(run, 4).did.function, "Array1D::Setlen");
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
