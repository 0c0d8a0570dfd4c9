// The diagram of each fixture transcript (tests/diagram/fixtures: fixed
// addresses, one for each shape the drawing treats apart), drawn in process
// by the library in each form and language (the page with its diagram, style
// and script named in their place) and compared byte for byte with its
// reviewed expected file in tests/diagram/expected.
//
// After an intended change to the drawing, rewrite the expected files and
// review them in the diff:
//
//   ARRAY2D_REWRITE_EXPECTED=1 ./build/default/tests/diagram_expected_test
//
// The other tests here check properties every drawing has: no text line
// wider than its width, every SVG text legible against what lies behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "address.h"
#include "captions.h"
#include "columns.h"
#include "compare_page.h"
#include "comparison.h"
#include "diagram_paths.h"
#include "diagram_states.h"
#include "drawing.h"
#include "index_answer.h"
#include "language.h"
#include "prediction_text.h"
#include "stepping.h"
#include "steps_folder.h"
#include "steps_index.h"
#include "svg_comparison.h"
#include "svg_diagram.h"
#include "text_comparison.h"
#include "text_diagram.h"
#include "timeline.h"
#include "transcript.h"

namespace {

using diagram::Captions;
using diagram::Language;

// Each fixture, and whether its text form is also drawn 120 columns wide.
// cppcheck reads no use of the members through GoogleTest's parameters.
struct Fixture {
  // cppcheck-suppress unusedStructMember
  const char* name;
  // cppcheck-suppress unusedStructMember
  bool also_wide;
};

// In a failure's message, by its name.
void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.name; }

constexpr Fixture kFixtures[] = {
    {"2x4", true},
    {"3x5", true},
    {"1x4_stops", false},
    {"1x1_stops", false},
    {"0x4_stops", false},
    {"2x0_stops", false},
    {"6x6_whole", false},
    {"7x8_gaps", true},
    {"3x4_next_block_lower", false},
    {"2x4_4_byte_pointers", false},
    {"2x4_side_by_side", true},
    {"2x4_glibc", true},
    // Out of memory in Setlen: a middle row, the last, the first (so no column count), the
    // one row of a 1-row grid, a 0-column grid, and a grid drawn with rows and elements left out.
    {"3x4_oom_row1", false},
    {"3x4_oom_row2", false},
    {"2x4_oom_row0", false},
    {"1x4_oom", false},
    {"2x0_oom_row1", false},
    {"8x7_oom_row4", true},
};

constexpr std::size_t kWide = 120;

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

diagram::Run run_of(const std::string& fixture) {
  std::istringstream in(read(std::string(kDiagramCases) + "/fixtures/" + fixture + ".txt"));
  return diagram::parse_transcript(in);
}

const char* code_of(Language language) { return language == Language::kKorean ? "ko" : "en"; }

bool rewriting() {
  const char* rewrite = std::getenv("ARRAY2D_REWRITE_EXPECTED");
  return rewrite != nullptr && std::string(rewrite) == "1";
}

// "line 12: drawn ... expected ...": where two texts first differ, by line.
std::string first_difference(const std::string& drawn, const std::string& expected) {
  std::istringstream drawn_lines(drawn);
  std::istringstream expected_lines(expected);
  std::string one;
  std::string other;
  for (std::size_t line = 1;; ++line) {
    const bool more = static_cast<bool>(std::getline(drawn_lines, one));
    const bool more_expected = static_cast<bool>(std::getline(expected_lines, other));
    if (!more && !more_expected) {
      return "the same lines, other line ends";
    }
    if (!more || !more_expected || one != other) {
      return "line " + std::to_string(line) + ": drawn\n  " + (more ? one : "(the end)") +
             "\nexpected\n  " + (more_expected ? other : "(the end)") + "\n";
    }
  }
}

// Compares drawn with the expected file, or rewrites that file.
void expect_file(const std::string& name, const std::string& drawn) {
  const std::string path = std::string(kDiagramCases) + "/expected/" + name;
  if (rewriting()) {
    std::ofstream(path, std::ios::binary) << drawn;
    return;
  }
  const std::string expected = read(path);
  ASSERT_FALSE(expected.empty()) << "no expected file " << path;
  EXPECT_TRUE(drawn == expected) << first_difference(drawn, expected) << " of " << path
                                 << " (after an intended change: ARRAY2D_REWRITE_EXPECTED=1)";
}

// What is cut from the page between open and close (both kept), named instead:
// the first open at or after from.
void cut(std::string& page, const std::string& open, const std::string& close,
         const std::string& name, std::size_t from = 0) {
  const std::size_t start = page.find(open, from);
  const std::size_t end =
      start == std::string::npos ? start : page.find(close, start + open.size());
  ASSERT_NE(end, std::string::npos) << "no " << open << " in the page";
  page.replace(start + open.size(), end - start - open.size(), name);
}

// The page's own markup: its diagram, which is the run's SVG flowing with its
// legend left to the page (an expected file of its own), the demo's source,
// and its style and script, which a browser checks, are named in their place.
std::string page_markup(std::string page, const std::string& svg) {
  const std::string diagram = svg.substr(svg.find("<svg"));
  const std::size_t at = page.find(diagram);
  EXPECT_NE(at, std::string::npos) << "the page holds the run's SVG";
  if (at != std::string::npos) {
    page.replace(at, diagram.size(), "[the SVG]\n");
  }
  // The demo's source, which the code test and the browser test check, so that a change
  // to src/ rewrites no page here but for the line numbers the steps name.
  cut(page, "<div id=\"code\">", "</div>", "[the demo's source]");
  cut(page, "<style>", "</style>", "[page.css]");
  cut(page, "<script>", "</script>", "[page.js]");
  // The hashes of the page's style, the SVG's and the page's script, in that order.
  std::size_t from = 0;
  for (const std::string name : {"[page.css]", "[svg.css]", "[page.js]"}) {
    cut(page, "'sha256-", "'", name, from);
    from = page.find(name, from) + name.size();
  }
  return page;
}

class DiagramExpectedTest : public ::testing::TestWithParam<Fixture> {};

TEST_P(DiagramExpectedTest, EachFormAndLanguageIsItsExpectedFile) {
  const diagram::Run run = run_of(GetParam().name);
  for (const Language language : {Language::kEnglish, Language::kKorean}) {
    const Captions captions(language);
    const diagram::Drawing drawing = diagram::drawing_of(run, captions);
    const std::string stem = std::string(GetParam().name) + "." + code_of(language);
    const std::string svg = diagram::render_svg(drawing, captions);
    expect_file(stem + ".svg", svg);
    expect_file(stem + ".txt", diagram::render_text(drawing, captions));
    // The page's drawing, flowing, with how every part changes by step.
    const std::string page_svg =
        diagram::render_svg(diagram::drawing_for_steps(run, captions), captions,
                            diagram::Legend::kLeftToPage, diagram::Layout::kFlowing);
    expect_file(stem + ".page.svg", page_svg);
    expect_file(stem + ".html", page_markup(diagram::render_page(run, captions), page_svg));
    if (GetParam().also_wide) {
      expect_file(stem + ".120.txt", diagram::render_text(drawing, captions, kWide));
    }
  }
}

// Two runs compared, each pair in every form and language, the text form at
// 80 columns (B below A) and at 120 (side by side): one shape under two
// allocators, blocks apart and side by side; 8- and 4-byte pointers; and two
// shapes, the second's blocks in reverse order; a real run in glibc's chunks,
// whose blocks have its words between them, beside blocks side by side. The
// first pair also right after a line where one block is made and the next not yet.
struct ComparedPair {
  const char* a = nullptr;
  const char* b = nullptr;
  std::optional<diagram::LineNumber> at;
};
constexpr std::array<ComparedPair, 5> kComparedPairs{
    {{"2x4", "2x4_side_by_side", std::nullopt},
     {"2x4", "2x4_4_byte_pointers", std::nullopt},
     {"2x4", "3x4_next_block_lower", std::nullopt},
     {"2x4_glibc", "2x4_side_by_side", std::nullopt},
     {"2x4", "2x4_side_by_side", 4}}};

// A fixture as a command line names it, from the top of the tree.
std::array<std::string, 2> sources_of(const ComparedPair& pair) {
  return {"tests/diagram/fixtures/" + std::string(pair.a) + ".txt",
          "tests/diagram/fixtures/" + std::string(pair.b) + ".txt"};
}

TEST(DiagramComparisonTest, EachFormAndLanguageIsItsExpectedFile) {
  for (const ComparedPair& pair : kComparedPairs) {
    const diagram::Run a = run_of(pair.a);
    const diagram::Run b = run_of(pair.b);
    const std::array<std::string, 2> sources = sources_of(pair);
    for (const Language language : {Language::kEnglish, Language::kKorean}) {
      const Captions captions(language);
      const diagram::Comparison comparison =
          diagram::compare_runs(a, b, sources, captions, pair.at);
      const std::string stem = "compare." + std::string(pair.a) + "." + pair.b +
                               (pair.at ? ".at" + std::to_string(*pair.at) : "") + "." +
                               code_of(language);
      expect_file(stem + ".svg", diagram::render_svg_comparison(comparison, captions));
      expect_file(stem + ".txt", diagram::render_text_comparison(comparison, captions));
      expect_file(stem + ".120.txt", diagram::render_text_comparison(comparison, captions, kWide));
      if (!pair.at) {
        expect_file(stem + ".html",
                    page_markup(diagram::render_compare_page(a, b, sources, captions),
                                diagram::render_svg_comparison(
                                    diagram::compare_for_steps(a, b, sources, captions), captions,
                                    diagram::Legend::kLeftToPage)));
      }
    }
  }
}

// The index of a folder of every step's picture: of SVGs in both languages,
// and of text files for a run whose rows and elements are partly left out.
TEST(DiagramStepsIndexTest, EachIndexIsItsExpectedFile) {
  struct Case {
    const char* fixture;
    bool text;
  };
  for (const Case c : {Case{"2x4", false}, Case{"7x8_gaps", true}}) {
    const diagram::Run run = run_of(c.fixture);
    const std::vector<diagram::Steps> steps = diagram::steps_of(run);
    std::vector<diagram::StepPicture> pictures;
    std::transform(steps.begin(), steps.end(), std::back_inserter(pictures),
                   [&](const diagram::Steps& step) {
                     return diagram::StepPicture{
                         step, diagram::step_file_name(step, diagram::last_line(run), c.text)};
                   });
    for (const Language language : {Language::kEnglish, Language::kKorean}) {
      expect_file(std::string("steps.") + c.fixture + "." + code_of(language) + ".html",
                  diagram::render_steps_index(run, pictures, Captions(language), !c.text));
    }
  }
}

// The run right after a few of its lines: its first, the row array made, one
// block made and the next not yet, the last block made, a cell stored while
// others are not yet, the grid destroyed and a row destroyed, and the line a run stops at;
// a real run in glibc's chunks, with one block made and with both; and of a run out of memory
// its last block, its first row and its last row destroyed as the grid's constructor unwinds.
struct Moment {
  const char* fixture;
  diagram::LineNumber line;
};
constexpr std::array<Moment, 16> kMoments{{{"2x4", 1},
                                           {"2x4", 2},
                                           {"2x4", 4},
                                           {"2x4", 5},
                                           {"2x4", 18},
                                           {"2x4", 8},
                                           {"2x4", 19},
                                           {"2x4", 20},
                                           {"1x4_stops", 9},
                                           {"1x4_stops", 10},
                                           {"1x1_stops", 4},
                                           {"2x4_glibc", 4},
                                           {"2x4_glibc", 6},
                                           {"3x4_oom_row1", 4},
                                           {"3x4_oom_row1", 5},
                                           {"3x4_oom_row1", 7}}};

TEST(DiagramMomentTest, EachMomentIsItsExpectedFile) {
  for (const Moment& moment : kMoments) {
    const diagram::Run run = run_of(moment.fixture);
    for (const Language language : {Language::kEnglish, Language::kKorean}) {
      const Captions captions(language);
      const diagram::Drawing drawing = diagram::drawing_of(run, captions, moment.line);
      const std::string stem = std::string(moment.fixture) + ".at" + std::to_string(moment.line) +
                               "." + code_of(language);
      expect_file(stem + ".svg", diagram::render_svg(drawing, captions));
      expect_file(stem + ".txt", diagram::render_text(drawing, captions));
    }
  }
}

// The paper form of the page's questions: the question before a line, the
// text form of that line and the answer, for a 2 x 4 run at a line that makes
// a part, one of Setlen, a cell line, a read-back, the grid's destructor and a
// row's, and a rule, before which the page asks nothing.
TEST(DiagramPredictionPaperTest, EachQuestionIsItsExpectedFile) {
  const diagram::Run run = run_of("2x4");
  for (const diagram::LineNumber line :
       std::initializer_list<diagram::LineNumber>{2, 5, 7, 14, 15, 18, 19}) {
    for (const Language language : {Language::kEnglish, Language::kKorean}) {
      const Captions captions(language);
      const std::string text =
          diagram::render_text(diagram::drawing_of(run, captions, line), captions);
      expect_file("2x4.predict.at" + std::to_string(line) + "." + code_of(language) + ".txt",
                  diagram::with_prediction(run, line, captions, text, diagram::kDefaultWidth));
    }
  }
}

// What the index field and --index say of a table of indices, right after a
// few lines of each of a few runs: while parts are being made, when the whole
// layout stands, while the grid is being destroyed and after it is gone, and
// before and after Setlen runs out of memory; one expected file per run and
// language, each answer under its --at and --index.
constexpr std::array<const char*, 8> kProbedFixtures{{"2x4", "1x4_stops", "2x0_stops",
                                                      "3x4_next_block_lower", "2x4_4_byte_pointers",
                                                      "2x4_glibc", "3x4_oom_row1", "8x7_oom_row4"}};
// Among them, in glibc's chunks: arr[0][6] on row 1's size word, arr[0][-3] past row 0's,
// arr[0][4294967296] far into the stretch up to arr, arr[-2] on the row array's chunk's word.
constexpr std::array<const char*, 21> kProbedIndices{{"arr[0][0]",
                                                      "arr[1][3]",
                                                      "arr[0][4]",
                                                      "arr[0][6]",
                                                      "arr[0][8]",
                                                      "arr[0][-1]",
                                                      "arr[0][-3]",
                                                      "arr[1][4]",
                                                      "arr[0][2147483647]",
                                                      "arr[0][-2147483648]",
                                                      "arr[0][4294967296]",
                                                      "arr[0][0x3fffffffffffffff]",
                                                      "arr[0][-9223372036854775807]",
                                                      "arr[2][0]",
                                                      "arr[-1][0]",
                                                      "arr[-2][0]",
                                                      "arr[0][010]",
                                                      "arr[0][-1u]",
                                                      "arr[0][08]",
                                                      "arr[0]",
                                                      "arr[1][-2]"}};

TEST(DiagramIndexTest, EachAnswerIsItsExpectedFile) {
  for (const char* fixture : kProbedFixtures) {
    const diagram::Run run = run_of(fixture);
    const diagram::LineNumber last = diagram::last_line(run);
    const diagram::LineNumber standing = diagram::last_standing_line(run);
    for (const Language language : {Language::kEnglish, Language::kKorean}) {
      const Captions captions(language);
      std::string answers;
      for (const diagram::LineNumber line : std::set<diagram::LineNumber>{
               1, 4, standing, std::min(standing + 1, last), std::min(standing + 2, last), last}) {
        for (const char* index : kProbedIndices) {
          answers += "--at " + std::to_string(line) + " --index " + index + "\n" +
                     diagram::index_answer(run, captions, index, line) + "\n\n";
        }
      }
      expect_file(std::string(fixture) + ".index." + code_of(language) + ".txt", answers);
    }
  }
}

// What a drawing shows of every part, field and cell, by the names of the
// states tables: a pointer as the part it points to, a cell not yet written
// in brackets, as the text form draws it.
class DrawnState {
 public:
  explicit DrawnState(const diagram::Drawing& drawing) {
    pointees_[diagram::hex(drawing.row_array)] = "row-array";
    for (const diagram::Band& band : drawing.bands) {
      const auto& row = std::get<diagram::RowBand>(band);
      if (row.block.address) {
        pointees_[diagram::hex(*row.block.address)] = "block-" + std::to_string(row.index);
      }
    }
    add("grid", drawing.grid_box);
    parts_["row-array"] = letter(drawing.row_array_now);
    for (const diagram::Band& band : drawing.bands) {
      const auto& row = std::get<diagram::RowBand>(band);
      const std::string k = std::to_string(row.index);
      add("row-" + k, row.box);
      if (row.block.lifetime.made != diagram::kNever) {  // a row that never gets a block has none
        parts_["block-" + k] = letter(row.block.now);
      }
      for (const diagram::DrawnCell& cell : row.block.cells) {
        cells_["cell-" + k + "-" + std::to_string(cell.cell.index)] =
            cell.written ? cell.value : "(" + cell.value + ")";
      }
    }
  }

  void expect(const diagram_test::StateAfter& state) const {
    EXPECT_EQ(parts_, state.parts);
    EXPECT_EQ(fields_, state.fields);
    EXPECT_EQ(cells_, state.cells);
  }

 private:
  static std::string letter(const diagram::Now& now) {
    const char mark = now.state == diagram::State::kNotMade          ? '-'
                      : now.state == diagram::State::kAlive          ? 'A'
                      : now.state == diagram::State::kBeingDestroyed ? 'B'
                      : now.state == diagram::State::kNeverFinished  ? 'N'
                                                                     : 'D';
    return {mark};
  }

  // The object's state and its pointer and int, each as the text after " = " in its label.
  void add(const std::string& name, const diagram::ObjectBox& box) {
    parts_[name] = letter(box.now);
    for (const diagram::Field& field : box.fields) {
      if (field.kind == diagram::FieldKind::kPointer || field.kind == diagram::FieldKind::kInt) {
        const std::string value = field.label.substr(field.label.find(" = ") + 3);
        const auto pointee = pointees_.find(value);
        fields_[name + "." + field.name] = pointee == pointees_.end() ? value : pointee->second;
      }
    }
  }

  std::map<std::string, std::string> pointees_;  // an address's hex digits -> the part there
  std::map<std::string, std::string> parts_;
  std::map<std::string, std::string> fields_;
  std::map<std::string, std::string> cells_;
};

// The model both forms draw, right after every line of a 2 x 4 run, of a
// 1 x 4 run that stops and of a 3 x 4 run out of memory, against the reviewed
// table the timeline and the page are held to.
TEST(DiagramMomentTest, EveryLineGivesEveryPartFieldAndCellItsState) {
  for (const char* fixture : {"2x4", "1x4_stops", "3x4_oom_row1"}) {
    const diagram::Run run = run_of(fixture);
    const std::vector<diagram_test::StateAfter> table = diagram_test::states_table(fixture);
    ASSERT_EQ(diagram::last_line(run), table.size()) << fixture;
    for (const diagram_test::StateAfter& state : table) {
      SCOPED_TRACE(std::string(fixture) + ", after line " + std::to_string(state.line));
      DrawnState(diagram::drawing_of(run, Captions(Language::kEnglish), state.line)).expect(state);
    }
  }
}

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> all;
  for (std::string word; in >> word;) {
    all.push_back(word);
  }
  return all;
}

// Whether every word of note is in text, in order: beside a box, its lines
// alternate with the box's, and its first word may follow the arrow.
bool holds_whole(const std::string& text, const std::string& note) {
  const std::vector<std::string> all = words_of(text);
  auto at = all.begin();
  for (const std::string& word : words_of(note)) {
    at = std::find_if(at, all.end(), [&word](const std::string& each) {
      return each.find(word) != std::string::npos;
    });
    if (at == all.end()) {
      return false;
    }
    ++at;
  }
  return true;
}

// At 80 columns, the notes beside and under each block are wrapped, never cut.
// Row objects lie side by side in the row array: the SVG draws each drawn row
// right below the one before it when their indices are consecutive, whatever
// notes their blocks have.
TEST_P(DiagramExpectedTest, AdjacentRowObjectsAreDrawnAdjacent) {
  const Captions english(Language::kEnglish);
  const std::string svg =
      diagram::render_svg(diagram::drawing_of(run_of(GetParam().name), english), english);
  const std::regex row(
      R"re(data-kind="row" data-index="(\d+)"[^>]*>\s*<rect class="row" x="\d+" y="(\d+)" width="\d+" height="(\d+)")re");
  std::map<int, std::pair<int, int>> tops;  // index -> its rect's top and height
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), row); it != std::sregex_iterator();
       ++it) {
    tops[std::stoi((*it)[1])] = {std::stoi((*it)[2]), std::stoi((*it)[3])};
  }
  for (const auto& [index, box] : tops) {
    const auto next = tops.find(index + 1);
    if (next != tops.end()) {
      EXPECT_EQ(next->second.first, box.first + box.second)
          << GetParam().name << ": rows " << index << " and " << index + 1;
    }
  }
}

TEST_P(DiagramExpectedTest, EveryBlocksNoteIsWholeInTheTextForm) {
  const diagram::Run run = run_of(GetParam().name);
  for (const Language language : {Language::kEnglish, Language::kKorean}) {
    const Captions captions(language);
    const diagram::Drawing drawing = diagram::drawing_of(run, captions);
    const std::string text = diagram::render_text(drawing, captions, 80);
    for (const diagram::Band& band : drawing.bands) {
      const auto* row = std::get_if<diagram::RowBand>(&band);
      if (row == nullptr) {
        continue;
      }
      if (!row->block.address && row->block.now.drawn()) {
        EXPECT_TRUE(holds_whole(text, row->block.title_and_life))
            << GetParam().name << ": " << row->block.title_and_life;
      }
      // A row that never got a block says why where the block would be.
      if (!row->no_block.empty()) {
        EXPECT_TRUE(holds_whole(text, row->no_block)) << GetParam().name << ": " << row->no_block;
      }
      if (row->block.next) {
        EXPECT_TRUE(holds_whole(text, row->block.next->note))
            << GetParam().name << ": " << row->block.next->note;
      }
    }
  }
}

TEST_P(DiagramExpectedTest, NoTextLineIsWiderThanItsWidth) {
  const diagram::Run run = run_of(GetParam().name);
  for (const Language language : {Language::kEnglish, Language::kKorean}) {
    const Captions captions(language);
    const diagram::Drawing drawing = diagram::drawing_of(run, captions);
    for (const std::size_t width : {std::size_t{1}, std::size_t{30}, std::size_t{57},
                                    std::size_t{80}, kWide, std::size_t{200}}) {
      std::istringstream text(diagram::render_text(drawing, captions, width));
      std::size_t number = 0;
      for (std::string line; std::getline(text, line);) {
        ++number;
        EXPECT_LE(diagram::columns(line), width)
            << GetParam().name << " " << code_of(language) << " at " << width << ", line " << number
            << ": " << line;
      }
    }
  }
}

// A line too wide for its width is cut where the next character would pass the
// width: it fills the width, or one column less before a two-column Hangul
// character. The page says that lines were cut, not which, so the line checked
// is one whose whole text is known: a grid's name in the title with no blank
// to wrap at.
TEST(DiagramTextCutTest, ACutLineKeepsAllThatFits) {
  struct Case {
    Language language;
    std::string title;
    std::size_t width;
  };
  const std::string english =
      "3_x_5_grid_drawn_from_the_addresses_its_run_printed_and_one_more_word";
  const std::string korean =
      "3x5_2\xEC\xB0\xA8\xEC\x9B\x90\xEB\xB0\xB0\xEC\x97\xB4\xEC\x9D\x84"         // 차원배열을
      "\xEC\x8B\xA4\xED\x96\x89\xEC\x9D\xB4\xEC\xB6\x9C\xEB\xA0\xA5\xED\x95\x9C"  // 실행이출력한
      "\xEC\xA3\xBC\xEC\x86\x8C\xEB\xA1\x9C\xEA\xB7\xB8\xEB\xA0\xB8\xEB\x8B\xA4";  // 주소로그렸다
  const std::vector<Case> cases{
      {Language::kEnglish, english, 1},  {Language::kEnglish, english, 19},
      {Language::kEnglish, english, 30}, {Language::kKorean, korean, 1},
      {Language::kKorean, korean, 6},    {Language::kKorean, korean, 7},
      {Language::kKorean, korean, 30},   {Language::kKorean, korean, 31},
  };
  const diagram::Run run = run_of("3x5");
  for (const Case& c : cases) {
    const Captions captions(c.language);
    diagram::Drawing drawing = diagram::drawing_of(run, captions);
    drawing.grid_name = c.title;
    std::istringstream page(diagram::render_text(drawing, captions, c.width));
    // The title's first word, then the grid's name, which begins with the 3 that no word
    // before it does, cut.
    std::string first;
    while (std::getline(page, first) && first.compare(0, 1, "3") != 0) {
    }
    const std::string at = std::string(code_of(c.language)) + " at " + std::to_string(c.width);
    ASSERT_EQ(c.title.rfind(first, 0), 0U) << at << ": " << first;
    EXPECT_LE(diagram::columns(first), c.width) << at << ": " << first;
    EXPECT_GT(
        diagram::columns(first) + diagram::columns(diagram::character_at(c.title, first.size())),
        c.width)
        << at << ": " << first;
    for (std::string line; std::getline(page, line);) {
      EXPECT_LE(diagram::columns(line), c.width) << at << ": " << line;
    }
  }
}

// The relative luminance of a colour written #rrggbb, as WCAG defines it.
double luminance(const std::string& colour) {
  constexpr double kLowLimit = 0.03928;
  constexpr double kLowScale = 12.92;
  constexpr double kOffset = 0.055;
  constexpr double kExponent = 2.4;
  const std::array<double, 3> weights{0.2126, 0.7152, 0.0722};
  double sum = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const double channel =
        std::stoi(colour.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;  // NOLINT(*-magic-numbers)
    const double linear = channel <= kLowLimit
                              ? channel / kLowScale
                              : std::pow((channel + kOffset) / (1 + kOffset), kExponent);
    sum += weights.at(i) * linear;
  }
  return sum;
}

double contrast(const std::string& a, const std::string& b) {
  constexpr double kFlare = 0.05;
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + kFlare) / (std::min(la, lb) + kFlare);
}

// Every text of the SVG, against the fill of the box it lies in (the hatch's
// darker lines for padding, the page's white outside every box), at least
// 4.5 : 1, as WCAG AA asks of text: read from the style the SVG itself holds.
void expect_legible(const std::string& svg) {
  std::map<std::string, std::string> fills;  // "rect.row" -> "#ffecb3"
  const std::regex rule(R"re(([a-z.-]+) \{[^}]*fill: (#[0-9a-f]{6}))re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rule); it != std::sregex_iterator();
       ++it) {
    fills[(*it)[1]] = (*it)[2];
  }
  const std::regex hatch_line(R"re(<line [^>]*stroke="(#[0-9a-f]{6})")re");
  std::smatch hatch;
  ASSERT_TRUE(std::regex_search(svg, hatch, hatch_line));
  fills["rect.padding"] = hatch[1];
  // A placed picture's group lies on what is behind it: the page's white.
  fills["rect.placed"] = "#ffffff";
  const std::regex part(
      R"re(<g class="box[a-z ]*" data-kind="([a-z-]+)"|<g class="(placed)"|</g>|<text class="([a-z-]+)[a-z -]*")re");
  std::vector<std::string> boxes;
  std::size_t texts = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), part); it != std::sregex_iterator();
       ++it) {
    const std::string found = (*it)[0];
    if ((*it)[1].matched || (*it)[2].matched) {
      boxes.push_back((*it)[(*it)[1].matched ? 1 : 2]);
    } else if (found == "</g>") {
      boxes.pop_back();
    } else {
      ++texts;
      const std::string text_class = "text." + std::string((*it)[3]);
      const std::string ink = fills.count(text_class) != 0 ? fills[text_class] : fills["text"];
      const std::string behind = boxes.empty() ? "#ffffff" : fills["rect." + boxes.back()];
      ASSERT_FALSE(ink.empty() || behind.empty()) << text_class;
      EXPECT_GE(contrast(ink, behind), 4.5) << text_class << " on " << behind;
    }
  }
  EXPECT_GT(texts, 10U);
}

// The whole run, and the run halfway through, where some parts are drawn
// destroyed, cells not yet written and the line's parts highlighted.
TEST_P(DiagramExpectedTest, EveryTextIsLegibleAgainstItsBox) {
  const diagram::Run run = run_of(GetParam().name);
  for (const std::optional<diagram::LineNumber> at :
       {std::optional<diagram::LineNumber>{}, std::optional(diagram::last_line(run) - 1)}) {
    const Captions english(Language::kEnglish);
    expect_legible(diagram::render_svg(diagram::drawing_of(run, english, at), english));
  }
}

// Two runs compared for a terminal, side by side or B below A, at any width
// from the narrowest: no line wider than it.
TEST(DiagramComparisonTest, NoTextLineIsWiderThanItsWidth) {
  for (const ComparedPair& pair : kComparedPairs) {
    for (const Language language : {Language::kEnglish, Language::kKorean}) {
      const Captions captions(language);
      const diagram::Comparison comparison = diagram::compare_runs(
          run_of(pair.a), run_of(pair.b), sources_of(pair), captions, pair.at);
      for (const std::size_t width : {std::size_t{34}, std::size_t{57}, std::size_t{80},
                                      std::size_t{103}, kWide, std::size_t{200}}) {
        std::istringstream text(diagram::render_text_comparison(comparison, captions, width));
        std::size_t number = 0;
        for (std::string line; std::getline(text, line);) {
          ++number;
          EXPECT_LE(diagram::columns(line), width) << pair.b << " " << code_of(language) << " at "
                                                   << width << ", line " << number << ": " << line;
        }
      }
    }
  }
}

// Two runs compared: the pictures side by side and the differences above them.
TEST(DiagramComparisonTest, EveryTextIsLegibleAgainstItsBox) {
  for (const ComparedPair& pair : kComparedPairs) {
    const Captions english(Language::kEnglish);
    expect_legible(diagram::render_svg_comparison(
        diagram::compare_runs(run_of(pair.a), run_of(pair.b), sources_of(pair), english, pair.at),
        english));
  }
}

std::string fixture_name(const ::testing::TestParamInfo<Fixture>& fixture) {
  return fixture.param.name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DiagramExpectedTest, ::testing::ValuesIn(kFixtures),
                         fixture_name);

}  // namespace
