/*
 * Turns a page's predictions into markup: a checkbox that switches the questions on, and a hidden
 * panel holding each question as a group of radio buttons. Both entry points make the same test
 * first and give an empty string when no step has a question, so the checkbox and the panel appear
 * together or not at all. The panel pairs predictions with steps by position, and a step's first
 * line names its question.
 */
#include "predict_panel.h"

#include <algorithm>

#include "markup.h"

namespace diagram {

namespace {

// An empty vector and one holding nothing but empty optionals both give false.
bool asks_any(const std::vector<std::optional<Prediction>>& predictions) {
  return std::any_of(predictions.begin(), predictions.end(),
                     [](const std::optional<Prediction>& each) { return each.has_value(); });
}

// The id goes into data-kind, apart from the kind's worded name in data-kind-name. The empty
// string after the switch is for a value that no case names.
const char* kind_id(PredictKind kind) {
  switch (kind) {
    case PredictKind::kMade:
      return "made";
    case PredictKind::kSetlen:
      return "setlen";
    case PredictKind::kCell:
      return "cell";
    case PredictKind::kReadBack:
      return "read-back";
    case PredictKind::kStop:
      return "stop";
    case PredictKind::kDestructor:
      return "destructor";
    case PredictKind::kUnwinding:
      return "unwinding";
  }
  return "";
}

// Joins with one blank between parts, so "a" and "b" give "a b"; a part with a blank inside could
// not be told from two.
std::string joined(const std::vector<std::string>& parts) {
  std::string all;
  for (const std::string& part : parts) {
    all += (all.empty() ? "" : " ") + part;
  }
  return all;
}

// One question, for the step whose first line is `line`.
std::string question(const Prediction& prediction, LineNumber line) {
  const std::string id = "prediction-" + std::to_string(line);
  std::string html = "<fieldset" + attribute("class", "prediction") + attribute("id", id) +
                     attribute("data-line", std::to_string(line)) +
                     attribute("data-right", std::to_string(prediction.right)) +
                     attribute("data-answer", prediction.answer().text) +
                     attribute("data-kind", kind_id(prediction.kind)) +
                     attribute("data-kind-name", prediction.kind_name) + " hidden>\n<legend>" +
                     escaped(prediction.prompt) + "</legend>\n";
  for (std::size_t i = 0; i < prediction.choices.size(); ++i) {
    const PredictChoice& choice = prediction.choices[i];
    // The value is the choice's place counted from 0, the same count as data-right above. A choice
    // with no parts gets no data-parts attribute at all.
    html += "<label><input" + attribute("type", "radio") + attribute("name", id) +
            attribute("value", std::to_string(i)) +
            (choice.parts.empty() ? "" : attribute("data-parts", joined(choice.parts))) + "> " +
            escaped(choice.text) + "</label>\n";
  }
  return html + "</fieldset>\n";
}

std::string button(const std::string& id, const std::string& label) {
  return "<button" + attribute("type", "button") + attribute("id", id) + ">" + escaped(label) +
         "</button>";
}

}  // namespace

std::string predict_toggle(const std::vector<std::optional<Prediction>>& predictions,
                           const PredictWords& words) {
  if (!asks_any(predictions)) {
    return {};
  }
  return "<label" + attribute("id", "predict-label") + "><input" + attribute("type", "checkbox") +
         attribute("id", "predict") + "> " + escaped(words.toggle) + "</label>\n";
}

std::string predict_panel(const std::vector<std::optional<Prediction>>& predictions,
                          const std::vector<PageStep>& steps, const PredictWords& words) {
  if (!asks_any(predictions)) {
    return {};
  }
  std::string sayings;
  // The name becomes the end of an attribute's name, so it must hold only characters allowed
  // there.
  for (const auto& [name, saying] : words.sayings) {
    sayings += attribute("data-" + name, saying);
  }
  std::string html = "<section" + attribute("id", "predict-panel") +
                     attribute("aria-labelledby", "predict-heading") + sayings + " hidden>\n<h2" +
                     attribute("id", "predict-heading") + ">" + escaped(words.heading) + "</h2>\n";
  // Stops at the shorter of the two vectors. A step without a question writes nothing but still
  // takes its index, which keeps each question beside its own step.
  for (std::size_t i = 0; i < predictions.size() && i < steps.size(); ++i) {
    if (predictions[i]) {
      html += question(*predictions[i], steps[i].first);
    }
  }
  // The verdict, the score and the missed link are written empty, with fixed ids by which they can
  // be found and filled.
  return html + "<p" + attribute("class", "predict-buttons") + ">" +
         button("predict-check", words.check) + " " + button("predict-skip", words.skip) +
         "</p>\n<p" + attribute("id", "verdict") + attribute("aria-live", "polite") + "></p>\n<p" +
         attribute("id", "score") + "></p>\n<p" + attribute("id", "missed") + " hidden><span" +
         attribute("id", "missed-kind") + "></span> <a" + attribute("id", "missed-link") +
         attribute("href", "#") + "></a></p>\n</section>\n";
}

}  // namespace diagram
