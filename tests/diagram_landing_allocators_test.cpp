// Real runs of the demo under another allocator, preloaded: the library that
// ARRAY2D_PRELOAD names (CTest sets it, one test per allocator). Wherever that
// allocator puts the blocks, each landing the SVG states is where the run's
// own addresses put it: the address an unchecked index names is the element,
// row object, grid or new[]'s count it is said to be, the bytes said to be
// between objects hold none of them, no word of glibc's is claimed, and each
// walk goes on index by index from the row's edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "demo_build.h"
#include "demo_builds.h"
#include "diagram_support.h"
#include "trace_text.h"

namespace {

using Data = std::map<std::string, std::string>;

constexpr std::int64_t kInt = 4;
constexpr std::int64_t kRowObject = 16;  // the demo's, with 8-byte pointers
constexpr std::int64_t kCount = 8;       // new[]'s, a pointer wide

// The data- attributes of every box of one kind, in document order.
std::vector<Data> boxes_of(const std::string& svg, const std::string& kind) {
  const std::regex box(R"(<g class="box" data-kind=")" + kind + R"("([^>]*)>)");
  const std::regex attribute(R"re( data-([a-z-]+)="([^"]*)")re");
  std::vector<Data> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), box); it != std::sregex_iterator();
       ++it) {
    Data data;
    const std::string attributes = (*it)[1];
    for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
         a != std::sregex_iterator(); ++a) {
      data[(*a)[1]] = (*a)[2];
    }
    found.push_back(data);
  }
  return found;
}

std::int64_t number(const Data& data, const std::string& name) { return std::stoll(data.at(name)); }

// Bytes first to end - 1 of one object of the run.
struct Span {
  std::int64_t first;
  std::int64_t end;
};

class DiagramAllocatorTest : public ::testing::TestWithParam<DemoBuild> {
 protected:
  void SetUp() override {
    const char* library = std::getenv("ARRAY2D_PRELOAD");
    ASSERT_NE(library, nullptr) << "ARRAY2D_PRELOAD names no allocator's library";
    ProcessOptions options;
    options.args = {std::string("LD_PRELOAD=") + library, GetParam().path};
    transcript_ = run_program("/usr/bin/env", options).out;
    const trace::Layout at = trace::layout_of(transcript_, GetParam().rows);
    grid_ = static_cast<std::int64_t>(at.grid);
    row_array_ = static_cast<std::int64_t>(at.row0);
    std::transform(at.blocks.begin(), at.blocks.end(), std::back_inserter(blocks_),
                   [](std::uintptr_t block) { return static_cast<std::int64_t>(block); });
  }

  // Every object of the run: the grid, the row array and each row's block.
  [[nodiscard]] std::vector<Span> objects() const {
    const std::int64_t rows = GetParam().rows;
    std::vector<Span> all{{grid_, grid_ + kRowObject},
                          {row_array_ - kCount, row_array_ + rows * kRowObject}};
    const std::int64_t bytes = std::int64_t{GetParam().cols} * kInt;
    std::transform(blocks_.begin(), blocks_.end(), std::back_inserter(all),
                   [bytes](std::int64_t block) {
                     return Span{block, block + bytes};
                   });
    return all;
  }

  // The first byte an unchecked access names is `at`: it lies where the
  // landing says, or between objects of the run when it says so.
  void expect_reached(const Data& landing, std::int64_t at, const std::string& where) const {
    const std::string& lands = landing.at("lands");
    // What it reaches begins at `at`, or inside the access when that straddles it.
    const auto reaches = [&](std::int64_t target) {
      return landing.count("straddles") == 0 ? at == target : at < target && target < at + kInt;
    };
    if (lands == "element") {
      const auto to_row = static_cast<std::size_t>(number(landing, "lands-row"));
      EXPECT_TRUE(reaches(blocks_.at(to_row) + number(landing, "lands-element") * kInt)) << where;
    } else if (lands == "row-object") {
      EXPECT_TRUE(reaches(row_array_ + number(landing, "lands-row") * kRowObject +
                          number(landing, "lands-offset")))
          << where;
    } else if (lands == "grid") {
      EXPECT_TRUE(at >= grid_ && at < grid_ + kRowObject) << where;
    } else if (lands == "array-count") {
      const std::int64_t count = row_array_ - kCount;
      EXPECT_TRUE(landing.count("straddles") == 0 ? at >= count && at < row_array_
                                                  : at < row_array_ && at + kInt > count)
          << where;
    } else if (lands == "size-word" || lands == "rounding") {
      ADD_FAILURE() << where << ": " << lands << " claims glibc's chunks under another allocator";
    } else if (lands == "allocator" || lands == "unshown") {
      expect_between_objects(landing, at, where);
    } else {
      EXPECT_EQ(lands, "unknown") << where;
    }
  }

  [[nodiscard]] const std::string& transcript() const { return transcript_; }
  [[nodiscard]] const std::vector<std::int64_t>& blocks() const { return blocks_; }

 private:
  void expect_between_objects(const Data& landing, std::int64_t at,
                              const std::string& where) const {
    const std::int64_t steps = number(landing, "last-index") - number(landing, "first-index");
    const std::int64_t low = std::min(at, at + steps * kInt);
    const std::int64_t high = std::max(at, at + steps * kInt) + kInt;
    for (const Span& object : objects()) {
      EXPECT_TRUE(high <= object.first || low >= object.end)
          << where << ": bytes said to be between objects hold one";
    }
  }

  std::string transcript_;
  std::int64_t grid_ = 0;
  std::int64_t row_array_ = 0;
  std::vector<std::int64_t> blocks_;
};

TEST_P(DiagramAllocatorTest, EveryLandingIsWhereTheRunsAddressesPutIt) {
  const DemoBuild& build = GetParam();
  ASSERT_EQ(blocks().size(), static_cast<std::size_t>(build.rows)) << transcript();
  const ProcessResult drawn = diagram_test::draw(transcript(), {"--lang", "en"});
  ASSERT_EQ(drawn.exit_code, 0) << drawn.err;
  std::map<std::int64_t, std::vector<Data>> by_row;
  for (const Data& landing : boxes_of(drawn.out, "landing")) {
    if (landing.count("row") != 0) {
      by_row[number(landing, "row")].push_back(landing);
    }
  }
  ASSERT_EQ(by_row.size(), blocks().size()) << "a note for every row with a block";
  for (const auto& [row, landings] : by_row) {
    const std::int64_t block = blocks().at(static_cast<std::size_t>(row));
    std::int64_t past_end = build.cols;  // the next index each walk must state
    std::int64_t before_start = -1;
    for (const Data& landing : landings) {
      const std::int64_t first = number(landing, "first-index");
      const std::int64_t last = number(landing, "last-index");
      const bool forward = first >= 0;
      std::int64_t& expected = forward ? past_end : before_start;
      const std::string where = "row " + std::to_string(row) + ", index " + std::to_string(first);
      EXPECT_EQ(first, expected) << where << ": the walk goes on from where it was";
      expected = last + (forward ? 1 : -1);
      expect_reached(landing, block + first * kInt, where);
    }
    EXPECT_NE(past_end, build.cols) << "row " << row << ": no index past its end";
    EXPECT_NE(before_start, -1) << "row " << row << ": no index before its start";
  }
}

// Every build whose rows have blocks, two rows or more so that they have neighbours.
std::vector<DemoBuild> builds_with_blocks() {
  std::vector<DemoBuild> builds;
  std::copy_if(std::begin(kDemoBuilds), std::end(kDemoBuilds), std::back_inserter(builds),
               [](const DemoBuild& build) { return build.rows >= 2 && build.cols >= 1; });
  return builds;
}

std::string build_name(const ::testing::TestParamInfo<DemoBuild>& build) {
  return build.param.name;
}

INSTANTIATE_TEST_SUITE_P(Builds, DiagramAllocatorTest, ::testing::ValuesIn(builds_with_blocks()),
                         build_name);

}  // namespace
