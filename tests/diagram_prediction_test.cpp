// The question the page asks before each step of every recorded run, in both
// languages, held to what the run itself says of that step's line: the part a
// destructor's line destroys, the element a cell line writes, the value read
// back, the block Setlen makes; and every question well formed: 2 to 4
// distinct choices, the right one among them, each part a click may pick
// drawn on the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "address.h"
#include "captions.h"
#include "demo_literals.h"
#include "diagram_paths.h"
#include "drawing.h"
#include "prediction.h"
#include "svg_diagram.h"
#include "timeline.h"
#include "transcript.h"

namespace {

using diagram::Happening;
using diagram::LineNumber;
using diagram::Prediction;
using diagram::PredictKind;

std::vector<std::filesystem::path> fixtures() {
  std::vector<std::filesystem::path> all;
  const std::filesystem::directory_iterator folder(std::string(kDiagramCases) + "/fixtures");
  std::transform(begin(folder), end(folder), std::back_inserter(all),
                 [](const std::filesystem::directory_entry& entry) { return entry.path(); });
  return all;
}

diagram::Run run_at(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return diagram::parse_transcript(in);
}

std::string element(std::int64_t k, std::int64_t p) {
  return "arr[" + std::to_string(k) + "][" + std::to_string(p) + "]";
}

// The line on which the part a question names ends: the grid's destructor's
// body, or a row's destruction line.
std::optional<LineNumber> ends_on(const diagram::Run& run, const std::string& part) {
  if (part == "grid") {
    return diagram::grid_lifetime(run).ending;
  }
  if (part.rfind("row-", 0) == 0) {
    return diagram::row_object_lifetime(run, std::stoll(part.substr(4))).destroyed;
  }
  return std::nullopt;
}

// What the run says the right answer is, for the question before `line`.
void expect_right_answer(const diagram::Run& run, const Prediction& asked, LineNumber line) {
  const diagram::PredictChoice& right = asked.answer();
  const diagram::LineEvent event = diagram::event_at(run, line);
  switch (asked.kind) {
    case PredictKind::kCell:
      EXPECT_EQ(right.text, element(event.row, event.element));
      EXPECT_EQ(diagram::cell_line(run, event.row, event.element), line);
      break;
    case PredictKind::kReadBack:
      EXPECT_NE(right.text.find(element(1, 1)), std::string::npos) << right.text;
      EXPECT_NE(right.text.find(std::to_string(run.read_back->value)), std::string::npos);
      break;
    case PredictKind::kSetlen:
      EXPECT_NE(right.text.find(diagram::hex(run.element_address(event.row, 0))), std::string::npos)
          << right.text;
      EXPECT_NE(right.text.find("len = " + std::to_string(run.cols)), std::string::npos);
      EXPECT_EQ(diagram::block_lifetime(run, event.row).made, line);
      break;
    case PredictKind::kStop:
      EXPECT_EQ(run.stop_line, line);
      EXPECT_NE(right.text.find(diagram::kStopMessage), std::string::npos) << right.text;
      break;
    case PredictKind::kDestructor:
    case PredictKind::kUnwinding:
      ASSERT_EQ(right.parts.size(), 1U);
      EXPECT_EQ(ends_on(run, right.parts[0]), line) << right.parts[0];
      break;
    case PredictKind::kMade:
      EXPECT_EQ(line, event.what == Happening::kGridMade ? diagram::grid_lifetime(run).made
                                                         : run.row_array_line);
      break;
  }
  for (std::size_t i = 0; i < asked.choices.size(); ++i) {
    if (i != asked.right && !right.parts.empty()) {
      EXPECT_NE(asked.choices[i].parts, right.parts) << "a click would pick a wrong choice";
    }
  }
}

TEST(DiagramPredictionTest, EveryQuestionIsWellFormedAndAnsweredByTheRun) {
  for (const std::filesystem::path& path : fixtures()) {
    const diagram::Run run = run_at(path);
    for (const diagram::Language language :
         {diagram::Language::kEnglish, diagram::Language::kKorean}) {
      const diagram::Captions words(language);
      const std::string page_svg =
          diagram::render_svg(diagram::drawing_for_steps(run, words), words,
                              diagram::Legend::kLeftToPage, diagram::Layout::kFlowing);
      std::size_t asked_here = 0;
      for (const diagram::Steps& step : diagram::steps_of(run)) {
        const std::optional<Prediction> asked = diagram::prediction_of(run, words, step);
        SCOPED_TRACE(path.filename().string() + " line " + std::to_string(step.first));
        if (!asked) {
          continue;
        }
        ++asked_here;
        EXPECT_FALSE(step.left_out);
        EXPECT_GE(asked->choices.size(), 2U);
        EXPECT_LE(asked->choices.size(), 4U);
        ASSERT_LT(asked->right, asked->choices.size());
        std::set<std::string> texts;
        for (const diagram::PredictChoice& choice : asked->choices) {
          EXPECT_TRUE(texts.insert(choice.text).second) << "twice: " << choice.text;
          for (const std::string& part : choice.parts) {
            EXPECT_NE(page_svg.find("data-object=\"" + part + "\""), std::string::npos) << part;
          }
        }
        expect_right_answer(run, *asked, step.first);
      }
      // Every run has at least the grid's line to ask about, and something after it.
      EXPECT_GE(asked_here, 2U) << path;
    }
  }
}

}  // namespace
