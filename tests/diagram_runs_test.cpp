// The diagram of real runs of several shapes, piped from the demo. The text
// form is checked byte for byte against the picture that the run's own
// addresses call for; the SVG for what it holds: one box per element with
// the element's address and value, one per row object and per block.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <tuple>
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

// Where things stand in the text form of a shape with fewer than 10 rows and
// columns, whatever the addresses: the heap starts after room for a 16-digit
// grid address and the arrow, each block after a row box of 25 columns.
constexpr std::size_t kHeapColumn = 35;
constexpr std::size_t kRowInner = 25;
constexpr std::size_t kBlockColumn = kHeapColumn + kRowInner + 2 + 5;

// Lines of fixed-width text, written anywhere.
class Page {
 public:
  void put(std::size_t line, std::size_t column, const std::string& text) {
    lines_.resize(std::max(lines_.size(), line + 1));
    std::string& row = lines_[line];
    row.resize(std::max(row.size(), column + text.size()), ' ');
    row.replace(column, text.size(), text);
  }
  [[nodiscard]] std::string text() const {
    std::string all;
    for (const std::string& line : lines_) {
      all += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    return all;
  }

 private:
  std::vector<std::string> lines_;
};

std::string str(std::int64_t n) { return std::to_string(n); }

std::string right(const std::string& text, std::size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

std::string left(const std::string& text, std::size_t width) {
  return text + std::string(width - std::min(width, text.size()), ' ');
}

std::string lines(std::int64_t first, std::int64_t last) {
  return first == last ? "line " + str(first) : "lines " + str(first) + " to " + str(last);
}

bool completes(const DemoBuild& build) { return build.rows >= 2 && build.cols >= 2; }

std::int64_t block_bytes(const DemoBuild& build) { return std::int64_t{build.cols} * 4; }

std::string grid_named(const DemoBuild& build) {
  return build.rows == 0 ? "a grid of 0 rows"
                         : "a " + str(build.rows) + " x " + str(build.cols) + " grid";
}

// The transcript's line numbers, as the demo writes its lines.
struct LineNumbers {
  explicit LineNumbers(const DemoBuild& build)
      : rows(build.rows),
        first_cell(first_storage + build.rows),
        rule(first_cell + std::int64_t{build.rows} * build.cols),
        grid_destroyed(rule + 4) {}
  [[nodiscard]] std::int64_t storage(std::int64_t k) const { return first_storage + k; }
  [[nodiscard]] std::int64_t row_destroyed(std::int64_t k) const {
    return grid_destroyed + rows - k;
  }
  std::int64_t rows;
  std::int64_t first_storage = 4;
  std::int64_t first_cell;
  std::int64_t rule;
  std::int64_t grid_destroyed;
};

void draw_row(Page& page, std::size_t top, const DemoBuild& build, const Layout& at, int k) {
  const std::uintptr_t row = at.row0 + static_cast<std::uintptr_t>(k) * trace::kRowObjectSize;
  const std::vector<std::string> fields{
      " [" + str(k) + "] @" + trace::hex(row), " 16 bytes:", "   +0  arr1 o",
      "   +8  len = " + str(build.cols), "   +12 padding, 4 bytes"};
  page.put(top, kHeapColumn, "+" + std::string(kRowInner, '-') + "+");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    page.put(top + 1 + i, kHeapColumn, "|" + left(fields[i], kRowInner) + "|");
  }
  const std::size_t arrow_from = kHeapColumn + 1 + fields[2].size();
  page.put(top + 3, arrow_from, std::string(kBlockColumn - 1 - arrow_from, '-') + ">");
  page.put(top + 3, kHeapColumn + kRowInner + 1, "+");
  page.put(top + 6, kHeapColumn, "+" + std::string(kRowInner, '-') + "+");
  if (build.cols == 0) {
    page.put(top + 3, kBlockColumn, "(a block of no ints: the line shows no address)");
    return;
  }
  const std::uintptr_t block = at.blocks[static_cast<std::size_t>(k)];
  page.put(top + 1, kBlockColumn,
           "block @" + trace::hex(block) + ": row " + str(k) + "'s " + str(build.cols) +
               (build.cols == 1 ? " int, " : " ints, ") + str(block_bytes(build)) + " bytes");
  std::string values;
  std::string under;
  for (int p = 0; p < build.cols; ++p) {
    const std::string address = trace::hex(block + static_cast<std::uintptr_t>(p) * 4);
    values += "| " + right(str(k * build.cols + p), 4) + " ";
    under += "  " + address.substr(address.size() - 4) + " ";
  }
  std::string border;
  for (int p = 0; p < build.cols; ++p) {
    border += "+------";
  }
  page.put(top + 2, kBlockColumn, border + "+");
  page.put(top + 3, kBlockColumn, values + "|");
  page.put(top + 4, kBlockColumn, border + "+");
  page.put(top + 5, kBlockColumn, under);
  if (k + 1 < build.rows) {
    // The allocator may place the next block before this one (Windows' heap does).
    const std::uintptr_t next = at.blocks[static_cast<std::size_t>(k) + 1];
    const auto distance = static_cast<std::int64_t>(next > block ? next - block : block - next);
    page.put(top + 6, kBlockColumn,
             next > block
                 ? str(distance) + " bytes to the next block: " + str(block_bytes(build)) +
                       " of ints, " + str(distance - block_bytes(build)) + " of the allocator's"
                 : "the next block starts " + str(distance) + " bytes before this one");
  }
}

std::string expected_picture(const DemoBuild& build, const Layout& at) {
  const LineNumbers line(build);
  Page page;
  page.put(0, 0,
           "array2d_diagram: " + grid_named(build) + ", drawn from the addresses its run printed");
  page.put(1, 0,
           "o--> an owning pointer and what it owns; under each element, the last 4 hex digits "
           "of its address");
  if (!completes(build)) {
    page.put(2, 0,
             "The run stopped at line " + str(line.rule + 1) +
                 " with Out of index range: the process ended before anything was destroyed, so "
                 "everything is drawn still alive.");
  }
  const std::size_t top = completes(build) ? 3 : 4;
  page.put(top, 0, "stack");
  page.put(top, kHeapColumn, "heap");
  page.put(top + 1, 0, "arr: Array2D @" + trace::hex(at.grid));
  page.put(
      top + 1, kHeapColumn,
      "row array @" + trace::hex(at.row0) + ": " + str(build.rows) + " x Array1D, 16 bytes each");
  page.put(top + 2, 0, "+---------+");
  page.put(top + 3, 0, "| arr2 o--+" + std::string(kHeapColumn - 12, '-') + ">");
  page.put(top + 4, 0, "| len = " + str(build.rows) + " |");
  page.put(top + 5, 0, "+---------+");
  if (build.rows == 0) {
    page.put(top + 2, kHeapColumn, "+------------------+");
    page.put(top + 3, kHeapColumn, "| (no row objects) |");
    page.put(top + 4, kHeapColumn, "+------------------+");
  }
  for (int k = 0; k < build.rows; ++k) {
    draw_row(page, top + 2 + 6 * static_cast<std::size_t>(k), build, at, k);
  }
  return page.text();
}

struct Step {
  std::string number;
  std::string lines;
  std::string what;
};

std::string expected_story(const DemoBuild& build) {
  const LineNumbers line(build);
  std::vector<Step> made{
      {"1", "line 1", "arr, the grid: a local of main, on the stack"},
      {"2", "lines 2 to 3",
       "the row array: " + std::string(build.rows == 0 ? "no row objects"
                                       : build.rows == 1
                                           ? "1 row object, still empty"
                                           : str(build.rows) + " row objects side by side, each "
                                                               "still empty")}};
  for (int k = 0; k < build.rows; ++k) {
    made.push_back({str(3 + k), lines(line.storage(k), line.storage(k)),
                    "row " + str(k) + "'s block: " +
                        (build.cols == 0 ? "no ints, so the line shows no address"
                                         : str(build.cols) + (build.cols == 1 ? " int" : " ints") +
                                               ", made by Setlen")});
  }
  std::vector<Step> used;
  const std::int64_t cells = std::int64_t{build.rows} * build.cols;
  if (cells > 0) {
    used.push_back(
        {"", lines(line.first_cell, line.rule - 1),
         str(cells) + " cells filled in row order, one line each, cnt 0 to " + str(cells - 1)});
  }
  std::vector<Step> destroyed;
  if (completes(build)) {
    used.push_back(
        {"", lines(line.rule + 1, line.rule + 2),
         "cell (1, 1) read back, through printf and through cout: " + str(build.cols + 1)});
    destroyed.push_back({"1", lines(line.grid_destroyed, line.grid_destroyed),
                         "arr: the grid's destructor writes its line first"});
    for (int k = build.rows - 1; k >= 0; --k) {
      destroyed.push_back({str(1 + build.rows - k),
                           lines(line.row_destroyed(k), line.row_destroyed(k)),
                           "row " + str(k) + ", releasing its block"});
    }
  } else {
    used.push_back(
        {"", lines(line.rule + 1, line.rule + 1),
         "Out of index range: " + grid_named(build) + " has no cell (1, 1) to read back"});
  }
  std::size_t number_width = 0;
  std::size_t lines_width = 0;
  for (const auto* steps : {&made, &used, &destroyed}) {
    for (const Step& step : *steps) {
      number_width = std::max(number_width, step.number.size());
      lines_width = std::max(lines_width, step.lines.size());
    }
  }
  std::string text;
  const auto list = [&](const std::string& heading, const std::vector<Step>& steps) {
    text += heading + "\n";
    for (const Step& step : steps) {
      text += "  " + right(step.number, number_width) + "  " + left(step.lines, lines_width) +
              "  " + step.what + "\n";
    }
  };
  list("made (\xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90, \"constructor\"), in the order of the lines:",
       made);
  list("used:", used);
  const std::string destroyed_word =
      "destroyed (\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90, \"destructor\")";
  if (!completes(build)) {
    return text + destroyed_word + ": nothing: the process ended at line " + str(line.rule + 1) +
           " before anything was destroyed, so everything is drawn still alive\n";
  }
  list(destroyed_word + ", in the order of the lines:", destroyed);
  return text + std::string(2 + number_width + 2 + lines_width + 2, ' ') +
         "then the row array is released, with no line of its own\n";
}

// The data- attributes of every box of one kind, in document order.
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
      data[(*a)[1]] = (*a)[2];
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

TEST_P(DiagramOfRunTest, TextFormIsThePictureItsAddressesCallFor) {
  const ProcessResult drawn = draw(transcript(), {"--text"});
  trace::expect_same_lines(drawn.out,
                           expected_picture(GetParam(), at()) + "\n" + expected_story(GetParam()));
  EXPECT_EQ(drawn.err, "");
  EXPECT_EQ(drawn.exit_code, 0);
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
           {"line", str(LineNumbers(build).first_cell + cnt)},
           {"row", str(k)},
           {"value", str(cnt)}});
    }
  }
  EXPECT_EQ(boxes_of(drawn.out, "element"), elements);
  EXPECT_EQ(boxes_of(drawn.out, "row"), rows);
  EXPECT_EQ(boxes_of(drawn.out, "block"), blocks);
  const std::vector<std::map<std::string, std::string>> grid{
      {{"address", trace::hex(at().grid)}, {"rows", str(build.rows)}}};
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

}  // namespace
