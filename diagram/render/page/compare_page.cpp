#include "compare_page.h"

#include <utility>
#include <vector>

#include "code.h"
#include "comparison.h"
#include "demo_literals.h"
#include "memory_data.h"
#include "page_steps.h"
#include "svg_comparison.h"

namespace diagram {

namespace {

// How the script fills in each run's answer of the index field: after the
// run's label, which its part of the drawing carries (data-label).
constexpr std::string_view kRunAnswer = "{run}: {answer}";

// What a step says: once when both runs' lines say the same, naming both
// lines when they are two; else each run's after its name.
std::string sentence_of(const PageStep& a, const PageStep& b, const Comparison& comparison,
                        const Captions& words) {
  if (a.sentence == b.sentence) {
    return a.sentence;
  }
  if (!a.left_out && !b.left_out) {
    std::string both =
        words.compare_step(*comparison.runs[0].run, a.first, *comparison.runs[1].run, b.first);
    if (!both.empty()) {
      return both;
    }
  }
  return comparison.runs[0].name + ": " + a.sentence + " " + comparison.runs[1].name + ": " +
         b.sentence;
}

// What the script reads of one run: its name in the drawing (data-run), its
// memory map, and what an index meets after each step of the page.
std::string run_data(const std::string& name, const Run& run, const std::vector<Steps>& steps) {
  return R"({"name":")" + name + R"(","memory":)" + memory_data(run) + R"(,"steps":)" +
         steps_data(run, steps) + "}";
}

std::string page_data(const Comparison& comparison) {
  std::vector<Steps> a;
  std::vector<Steps> b;
  for (const StepPair& pair : comparison.steps) {
    a.push_back(pair.a);
    b.push_back(pair.b);
  }
  return R"({"literal":")" + std::string(kStopMessage) + R"(","compared":[)" +
         run_data("a", *comparison.runs[0].run, a) + "," +
         run_data("b", *comparison.runs[1].run, b) + "]}";
}

}  // namespace

std::string render_compare_page(const Run& a, const Run& b,
                                const std::array<std::string, 2>& sources, const Captions& words) {
  const Comparison comparison = compare_for_steps(a, b, sources, words);
  const ComparedRun& first = comparison.runs[0];
  const ComparedRun& second = comparison.runs[1];
  std::vector<PageStep> steps;
  for (const StepPair& pair : comparison.steps) {
    PageStep step = page_step(a, first.drawing, pair.a, words);
    const PageStep other = page_step(b, second.drawing, pair.b, words);
    step.sentence = sentence_of(step, other, comparison, words);
    step.other = OtherLine{other.first, other.last, other.text};
    steps.push_back(std::move(step));
  }
  PageWords page = page_words(a, words);
  page.title = words.compare_page_title();
  page.run_names = {first.name, second.name};
  page.probe_sayings.emplace_back("run-answer", kRunAnswer);
  const PageContent content{render_svg_comparison(comparison, words, Legend::kLeftToPage),
                            words.svg_key(),
                            first.drawing.story,
                            {},
                            demo_sources(),
                            page_data(comparison),
                            &comparison,
                            {}};
  return render_html(content, steps, page);
}

}  // namespace diagram
