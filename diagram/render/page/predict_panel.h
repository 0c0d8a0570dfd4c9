#ifndef ARRAY2D_DEMO_DIAGRAM_PREDICT_PANEL_H
#define ARRAY2D_DEMO_DIAGRAM_PREDICT_PANEL_H

#include <optional>
#include <string>
#include <vector>

#include "html_page.h"
#include "prediction.h"

namespace diagram {

// The toggle beside the step controls that turns the predict mode on, or
// nothing for a page that asks no question.
std::string predict_toggle(const std::vector<std::optional<Prediction>>& predictions,
                           const PredictWords& words);

// The panel where the page asks, before each step that has a question, what
// it will do: every question written here, each a group of radio buttons
// hidden until its step comes, with the right choice's index and words, its
// kind and the drawing's parts that pick each choice, for the script to show
// and compare and never to work out; the Check and Skip buttons; the verdict,
// announced; and the score. Nothing for a page that asks no question.
std::string predict_panel(const std::vector<std::optional<Prediction>>& predictions,
                          const std::vector<PageStep>& steps, const PredictWords& words);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_PREDICT_PANEL_H
