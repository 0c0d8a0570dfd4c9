/*
 * Puts a question before a text and its answer after it, for one line of a run. The step whose
 * range holds the line is looked up, a prediction is asked for that step, and question, choices
 * and answer are wrapped while the text itself goes in as it is. A line in no step, or a step
 * without a prediction, gets one notice above the text instead.
 */
#include "prediction_text.h"

#include <algorithm>
#include <vector>

#include "columns.h"
#include "prediction.h"
#include "timeline.h"

namespace diagram {

namespace {

// Text in lines of at most width columns, the first after `first`, the rest
// after as many blanks.
std::string lines_of(const std::string& text, std::size_t width, const std::string& first) {
  std::string lines;
  const std::string rest(first.size(), ' ');
  // The room is clamped to 0 when first is as wide as the line or wider: the subtraction is
  // unsigned and would otherwise wrap round to a huge width.
  for (const std::string& line : wrapped_to(text, width - std::min(width, first.size()))) {
    lines += (lines.empty() ? first : rest) + line + "\n";
  }
  return lines;
}

}  // namespace

std::string with_prediction(const Run& run, LineNumber at, const Captions& captions,
                            const std::string& text, std::size_t width) {
  const std::vector<Steps> all = steps_of(run);
  const auto step = std::find_if(all.begin(), all.end(), [at](const Steps& each) {
    return each.first <= at && at <= each.last;
  });
  const std::optional<Prediction> asked =
      step == all.end() ? std::nullopt : prediction_of(run, captions, *step);
  if (!asked) {
    return lines_of(captions.predict_none(at), width, "") + "\n" + text;
  }
  std::string paper = lines_of(captions.predict_question(at, asked->prompt), width, "");
  for (std::size_t i = 0; i < asked->choices.size(); ++i) {
    paper += lines_of(asked->choices[i].text, width, "  " + choice_letter(i) + ". ");
  }
  return paper + "\n" + text + "\n" +
         lines_of(captions.predict_answer(choice_letter(asked->right), asked->answer().text,
                                          captions.step(run, at)),
                  width, "");
}

}  // namespace diagram
