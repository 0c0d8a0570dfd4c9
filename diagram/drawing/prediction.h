#ifndef ARRAY2D_DEMO_DIAGRAM_PREDICTION_H
#define ARRAY2D_DEMO_DIAGRAM_PREDICTION_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "captions.h"
#include "run.h"
#include "timeline.h"

namespace diagram {

// One answer a learner may pick: its words, and the parts of the drawing (as
// the SVG names them in data-object) that a click on the diagram picks it by;
// none when the part is not drawn before the step.
struct PredictChoice {
  std::string text;
  std::vector<std::string> parts;
};

// The question the page asks before it shows a step: of which kind, in the
// captions' words, 2 to 4 choices of distinct words, and which of them the
// run itself gives. The wrong ones are what a learner may well expect: the
// other row, the neighbouring element, the value before the line.
struct Prediction {
  PredictKind kind = PredictKind::kMade;
  std::string kind_name;
  std::string prompt;
  std::vector<PredictChoice> choices;
  std::size_t right = 0;

  [[nodiscard]] const PredictChoice& answer() const { return choices.at(right); }
};

// The question before a step of the page (one of steps_of(run)): none for
// lines left out together and for lines that do nothing to predict (the
// rules, the row array's second line).
std::optional<Prediction> prediction_of(const Run& run, const Captions& words, const Steps& step);

// The letter a choice is numbered by on paper: "A" for the first.
std::string choice_letter(std::size_t index);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_PREDICTION_H
