#ifndef ARRAY2D_DEMO_DIAGRAM_HTML_PAGE_H
#define ARRAY2D_DEMO_DIAGRAM_HTML_PAGE_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "code.h"
#include "comparison.h"
#include "drawing.h"
#include "prediction.h"
#include "run.h"
#include "story.h"

namespace diagram {

// The second run's line of a step, on a page that steps through two runs
// compared: its lines and what it shows.
struct OtherLine {
  LineNumber first = 0;
  LineNumber last = 0;
  std::string text;
};

// One step of the page: a transcript line (first == last) or the lines left
// out together, with what it shows (the line's text in UTF-8, or what the
// left-out lines were) and the sentence that says what happened.
struct PageStep {
  LineNumber first = 0;
  LineNumber last = 0;
  std::string text;
  std::string sentence;
  bool left_out = false;
  // The statements behind the line, the calls that led there, and a member
  // whose destruction the step ends with, if any, with the note that follows
  // the calls then ("; the row array is released by the member `Array2D::arr2`").
  LineSource source;
  std::optional<SourcePlace> also;
  std::string also_note;
  std::optional<OtherLine> other;  // two runs compared: the second's
};

// The words of the page's predict mode: its toggle, its panel's heading and
// buttons, and what the page says of an answer, each template with the plain
// fields the page fills in (name, template).
struct PredictWords {
  std::string toggle;
  std::string heading;
  std::string check;
  std::string skip;
  std::vector<std::pair<std::string, std::string>> sayings;
};

// The page's own words, in the diagram's language.
struct PageWords {
  std::string language;  // "en", "ko": the page's lang attribute
  std::string title;
  std::string transcript_heading;
  std::string first;
  std::string previous;
  std::string next;
  std::string last;
  std::string slider;
  std::string counter;  // with {step} and {steps} for the numbers
  std::string zoom_in;
  std::string zoom_out;
  std::string zoom_fit;
  std::string code_heading;
  std::string calls_label;
  std::string legend_heading;
  std::string questions_heading;
  // The field where an index is tried, and what the page says of it: each
  // with the placeholders the page fills in.
  std::string probe_label;
  std::string probe_button;
  std::vector<std::pair<std::string, std::string>> probe_sayings;  // name, template
  // Two runs compared: their names, "A" and "B", before each one's line.
  std::vector<std::string> run_names;
  PredictWords predict;
};

// What the page shows beside the steps: the diagram (an SVG document whose
// objects carry their lifetimes as data-made-line and data-destroyed-line,
// drawn without its legend), the legend as the page's own text, the demo's
// source, and as JSON what the script plays back beside the SVG (memory_data.h).
struct PageContent {
  std::string svg;
  std::string key;
  Story story;
  std::vector<Question> questions;
  std::vector<SourceFile> sources;
  std::string data;
  // Two runs compared: how they differ, as the page's text, and each run's
  // story when the two differ in shape (else `story` is both runs').
  const Comparison* comparison = nullptr;
  // The question before each step, one for each of the steps, or none for a
  // page that asks none (two runs compared): then it has no predict mode.
  std::vector<std::optional<Prediction>> predictions;
};

// One self-contained HTML document that steps through the run: the
// transcript and the code beside the diagram, inline style and script only.
// Its Content-Security-Policy lets nothing be loaded and no style or script
// apply but its own, each named by its hash; its data is a data block, which
// no browser runs. Every text is escaped.
std::string render_html(const PageContent& content, const std::vector<PageStep>& steps,
                        const PageWords& words);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_HTML_PAGE_H
