#include "html_page.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "markup.h"
#include "page_assets.h"
#include "predict_panel.h"
#include "svg_diagram.h"

namespace diagram {

namespace {

// The bytes that hex digits spell.
std::string bytes_of(std::string_view hex_digits) {
  constexpr int kHexBase = 16;
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex_digits.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex_digits.substr(i, 2)), nullptr, kHexBase));
  }
  return bytes;
}

std::string base64(std::string_view bytes) {
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  constexpr unsigned kByteBits = 8;
  constexpr unsigned kDigitBits = 6;
  constexpr std::size_t kGroupBytes = 3;
  constexpr std::size_t kGroupDigits = 4;
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += kGroupBytes) {
    const std::size_t n = std::min(kGroupBytes, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < kGroupBytes; ++j) {
      group = group << kByteBits | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0U);
    }
    for (std::size_t j = 0; j < kGroupDigits; ++j) {
      const auto shift = static_cast<unsigned>(kDigitBits * (kGroupDigits - 1 - j));
      out += j <= n ? kDigits[group >> shift & (kDigits.size() - 1)] : '=';
    }
  }
  return out;
}

// A style's or a script's SHA-256, given in hex digits, as a Content-Security-Policy source
// names it.
std::string csp_hash(std::string_view hex_digits) {
  return "'sha256-" + base64(bytes_of(hex_digits)) + "'";
}

// The SVG document as an element of the page: without its XML declaration.
std::string_view svg_element(std::string_view svg) {
  const std::size_t start = svg.find("<svg");
  return start == std::string_view::npos ? svg : svg.substr(start);
}

// The id of a source line's item in the code pane: "code-src-arrays-h-89".
std::string code_id(std::string_view path, std::size_t line) {
  std::string id = "code-";
  for (const char c : path) {
    id += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '-';
  }
  return id + "-" + std::to_string(line);
}

// The ids of every line of the statements at `places` but the one `but`.
std::string code_ids(const std::vector<SourcePlace>& places, const std::string& but) {
  std::vector<std::string> ids;
  for (const SourcePlace& place : places) {
    for (std::size_t line = place.line; line <= place.last_line; ++line) {
      std::string id = code_id(place.path, line);
      if (id != but && std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(std::move(id));
      }
    }
  }
  std::string joined;
  for (const std::string& id : ids) {
    joined += (joined.empty() ? "" : " ") + id;
  }
  return joined;
}

// "4", or "7–995" for lines left out together; after the run's name on a
// page of two runs compared.
std::string line_number(LineNumber first, LineNumber last, const std::string& name) {
  const std::string number =
      std::to_string(first) + (first == last ? std::string() : "&#8211;" + std::to_string(last));
  return name.empty() ? number : escaped(name) + " " + number;
}

// A line's number and its text; of class `other` for the second run compared.
std::string line_spans(const std::string& number, const std::string& text, bool other) {
  return "<span" + attribute("class", other ? "number other" : "number") + ">" + number +
         "</span><span" + attribute("class", other ? "text other" : "text") + ">" + escaped(text) +
         "</span>";
}

// A transcript line, with the statement that did what its step tells
// (data-code) and every other line of it and of the statements that wrote
// the line (data-wrote); on a page of two runs compared, the second run's
// line beside it.
std::string step_item(const PageStep& step, const PageWords& words) {
  const SourcePlace& did = step.source.did;
  const std::string code = code_id(did.path, did.line);
  std::vector<SourcePlace> marked{did};
  marked.insert(marked.end(), step.source.writers.begin(), step.source.writers.end());
  const std::string wrote = code_ids(marked, code);
  const std::string also =
      step.also ? attribute("data-also", code_id(step.also->path, step.also->line)) : "";
  const std::string first_name = step.other ? words.run_names.at(0) : std::string();
  std::string item_class = step.left_out ? "left-out" : "";
  std::string other;
  if (step.other) {
    item_class += item_class.empty() ? "compared" : " compared";
    other = attribute("data-first-b", std::to_string(step.other->first)) +
            attribute("data-last-b", std::to_string(step.other->last));
  }
  std::string item = "<li" + (item_class.empty() ? "" : attribute("class", item_class)) +
                     attribute("data-first", std::to_string(step.first)) +
                     attribute("data-last", std::to_string(step.last)) + other +
                     attribute("data-sentence", step.sentence) + attribute("data-code", code) +
                     (wrote.empty() ? "" : attribute("data-wrote", wrote)) +
                     attribute("data-calls", call_chain(step.source.calls)) + also + ">" +
                     line_spans(line_number(step.first, step.last, first_name), step.text, false);
  if (step.other) {
    item += line_spans(line_number(step.other->first, step.other->last, words.run_names.at(1)),
                       step.other->text, true);
  }
  return item + "</li>\n";
}

std::string button(std::string_view id, const std::string& label) {
  return "<button" + attribute("type", "button") + attribute("id", id) + ">" + escaped(label) +
         "</button>\n";
}

std::string controls(const PageWords& words, std::size_t steps, const std::string& toggle) {
  return "<div" + attribute("id", "controls") + ">\n" + button("first", words.first) +
         button("previous", words.previous) + button("next", words.next) +
         button("last", words.last) + "<label" + attribute("for", "step") + ">" +
         escaped(words.slider) + "</label>\n<input" + attribute("type", "range") +
         attribute("id", "step") + attribute("min", "1") + attribute("max", std::to_string(steps)) +
         attribute("value", "1") + ">\n<span" + attribute("id", "counter") +
         attribute("data-template", words.counter) + "></span>\n<span" + attribute("id", "zoom") +
         ">" + button("zoom-out", words.zoom_out) + button("zoom-fit", words.zoom_fit) +
         button("zoom-in", words.zoom_in) + "</span>\n" + toggle + "</div>\n";
}

// Where a learner tries an index, and the sentence that says where it lands.
std::string probe(const PageWords& words) {
  std::string sayings;
  for (const auto& [name, saying] : words.probe_sayings) {
    sayings += attribute("data-" + name, saying);
  }
  return "<form" + attribute("id", "probe") + sayings + ">\n<label" + attribute("for", "index") +
         ">" + escaped(words.probe_label) + "</label>\n<input" + attribute("id", "index") +
         attribute("type", "text") + attribute("value", "arr[0][8]") +
         attribute("spellcheck", "false") + attribute("autocomplete", "off") + ">\n<button" +
         attribute("type", "submit") + ">" + escaped(words.probe_button) + "</button>\n<p" +
         attribute("id", "landing") + attribute("aria-live", "polite") + "></p>\n</form>\n";
}

// The steps of making, use and destroying, each marked as the drawing marks it.
std::string story_lists(const Story& story) {
  std::string html;
  const auto list = [&html](const StepList& steps, std::string_view kind) {
    html += "<h3>" + escaped(steps.heading) + "</h3>\n<ol" + attribute("class", kind) + ">\n";
    for (const Step& step : steps.steps) {
      const std::string badge = step.number.empty() ? ""
                                                    : "<span" + attribute("class", "badge") + ">" +
                                                          escaped(step.number) + "</span>";
      html += "<li>" + badge + "<span" + attribute("class", "lines") + ">" + escaped(step.lines) +
              "</span> <span" + attribute("class", "what") + ">" + escaped(step.what) +
              "</span></li>\n";
    }
    html += "</ol>\n";
  };
  list(story.made, "made");
  list(story.used, "used");
  list(story.destroyed, "destroyed");
  for (const std::string& note : story.after_destruction) {
    html += "<p" + attribute("class", "after") + ">" + escaped(note) + "</p>\n";
  }
  return html;
}

// The legend of the drawing as the page's own text: the key, then the story;
// for two runs compared of two shapes, each run's under its heading.
std::string legend(const PageContent& content, const PageWords& words) {
  std::string html = "<section" + attribute("id", "legend") +
                     attribute("aria-label", words.legend_heading) + ">\n<p" +
                     attribute("class", "key") + ">" + escaped(content.key) + "</p>\n";
  if (content.comparison == nullptr || content.comparison->same_shape) {
    return html + story_lists(content.story) + "</section>\n";
  }
  for (const ComparedRun& run : content.comparison->runs) {
    html += "<h3" + attribute("class", "run") + ">" + escaped(run.heading) + "</h3>\n" +
            story_lists(run.drawing.story);
  }
  return html + "</section>\n";
}

// Text escaped, each index in it (arr[0][8], arr[-1]) kept on one line: a
// line may break between two brackets, which would cut one.
std::string with_indices_whole(std::string_view text) {
  constexpr std::string_view kIndex = "arr[";
  std::string html;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find(kIndex, at);
    if (start == std::string_view::npos) {
      html += escaped(text.substr(at));
      break;
    }
    std::size_t end = start + kIndex.size() - 1;  // at the first '['
    while (end < text.size() && text[end] == '[' && text.find(']', end) != std::string_view::npos) {
      end = text.find(']', end) + 1;
    }
    html += escaped(text.substr(at, start - at)) + "<span" + attribute("class", "literal") + ">" +
            escaped(text.substr(start, end - start)) + "</span>";
    at = end;
  }
  return html;
}

// How two runs compared differ, as the page's text: the sentence on their
// shapes, then each part, said once for both or for each run.
std::string differences(const PageContent& content) {
  if (content.comparison == nullptr) {
    return {};
  }
  const Comparison& comparison = *content.comparison;
  std::string html = "<section" + attribute("id", "differences") +
                     attribute("aria-labelledby", "differences-heading") + ">\n<h2" +
                     attribute("id", "differences-heading") + ">" +
                     escaped(comparison.differences_heading) + "</h2>\n<p>" +
                     escaped(comparison.shape) + "</p>\n<dl>\n";
  for (const Difference& each : comparison.differences) {
    html += "<dt" + attribute("data-difference", each.kind) +
            (each.row ? attribute("data-row", std::to_string(*each.row)) : "") + ">" +
            escaped(each.topic) + "</dt>\n";
    if (each.same()) {
      html += "<dd>" + with_indices_whole(each.both) + "</dd>\n";
    } else {
      for (std::size_t i = 0; i < each.each.size(); ++i) {
        html += "<dd" + attribute("data-run", comparison.runs.at(i).name) + ">" +
                with_indices_whole(comparison.runs.at(i).name + ": " + each.each.at(i)) + "</dd>\n";
      }
    }
    if (!each.note.empty()) {
      html += "<dd" + attribute("class", "note") + ">" + escaped(each.note) + "</dd>\n";
    }
  }
  return html + "</dl>\n</section>\n";
}

// The learner's questions about the layout, each answered from the run's own
// addresses, open to read beside the drawing, and listed at the steps that
// draw its marker.
std::string questions(const PageContent& content, const PageWords& words) {
  if (content.questions.empty()) {
    return {};
  }
  std::string html = "<section" + attribute("id", "questions") +
                     attribute("aria-label", words.questions_heading) + ">\n";
  for (const Question& question : content.questions) {
    const std::string shown = question.by_line.shown.empty()
                                  ? std::string()
                                  : attribute("data-shown", shown_text(question.by_line.shown));
    html += "<details open" + attribute("id", "question-" + question.marker.substr(1)) + shown +
            ">\n<summary><span" + attribute("class", "ask") + ">" + escaped(question.marker) +
            "</span> " + escaped(question.asked) + "</summary>\n<p>" + escaped(question.answer) +
            "</p>\n</details>\n";
  }
  return html + "</section>\n";
}

// The calls that led to the current line's statements, which the script
// writes, and the notes that follow them at some steps, each shown at its own.
std::string calls(const std::vector<PageStep>& steps, const PageWords& words) {
  std::string html = "<p" + attribute("id", "calls") + attribute("data-label", words.calls_label) +
                     "><span" + attribute("id", "call-chain") + "></span>";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].also_note.empty()) {
      continue;
    }
    Changes<bool> shown;
    for (std::size_t j = 0; j < steps.size(); ++j) {
      note_change(shown, steps[j].last, i == j);
    }
    html += "<span" + attribute("class", "also-note") + attribute("data-shown", shown_text(shown)) +
            ">" + with_code_elements(steps[i].also_note) + "</span>";
  }
  return html + "</p>\n";
}

// The demo's source, one numbered item a line, for the script to mark the
// statements behind the current line; a pane that the keyboard can scroll.
std::string code_pane(const PageContent& content, const std::vector<PageStep>& steps,
                      const PageWords& words) {
  std::string html = "<section" + attribute("id", "code-pane") +
                     attribute("aria-labelledby", "code-heading") + attribute("tabindex", "0") +
                     ">\n<h2" + attribute("id", "code-heading") + ">" +
                     escaped(words.code_heading) + "</h2>\n" + calls(steps, words) + "<div" +
                     attribute("id", "code") + ">\n";
  for (const SourceFile& file : content.sources) {
    html += "<h3>" + escaped(file.path) + "</h3>\n<ol" + attribute("class", "source") + ">\n";
    std::size_t line = 1;
    for (std::size_t start = 0; start < file.text.size(); ++line) {
      const std::size_t end = std::min(file.text.find('\n', start), file.text.size());
      html += "<li" + attribute("id", code_id(file.path, line)) + "><code>" +
              escaped(file.text.substr(start, end - start)) + "</code></li>\n";
      start = end + 1;
    }
    html += "</ol>\n";
  }
  return html + "</div>\n</section>\n";
}

// What the page lets itself do: nothing loaded from anywhere, no style and no
// script but its own (the page's style, the SVG's and its script, each named
// by its hash), no base address and no form sent anywhere.
std::string security_policy() {
  return "<meta" + attribute("http-equiv", "Content-Security-Policy") +
         attribute("content", "default-src 'none'; style-src " + csp_hash(kPageStyleSha256) + " " +
                                  csp_hash(svg_style_sha256()) + "; script-src " +
                                  csp_hash(kPageScriptSha256) +
                                  "; base-uri 'none'; form-action 'none'") +
         ">\n";
}

}  // namespace

std::string render_html(const PageContent& content, const std::vector<PageStep>& steps,
                        const PageWords& words) {
  std::string page =
      "<!DOCTYPE html>\n<html" + attribute("lang", words.language) + ">\n<head>\n<meta" +
      attribute("charset", "utf-8") + ">\n" + security_policy() + "<meta" +
      attribute("name", "viewport") + attribute("content", "width=device-width, initial-scale=1") +
      ">\n<title>" + escaped(words.title) + "</title>\n<style>" + std::string(kPageStyle) +
      "</style>\n</head>\n<body>\n<header>\n<h1>" + escaped(words.title) + "</h1>\n" +
      controls(words, steps.size(), predict_toggle(content.predictions, words.predict)) + "<p" +
      attribute("id", "sentence") + attribute("aria-live", "polite") +
      "></p>\n</header>\n<main>\n<div" + attribute("id", "reading") + ">\n<section" +
      attribute("id", "transcript-pane") + attribute("aria-labelledby", "transcript-heading") +
      ">\n" + probe(words) + "<h2" + attribute("id", "transcript-heading") + ">" +
      escaped(words.transcript_heading) + "</h2>\n<ol" + attribute("id", "transcript") + ">\n";
  for (const PageStep& step : steps) {
    page += step_item(step, words);
  }
  page += "</ol>\n</section>\n" + code_pane(content, steps, words) + "</div>\n<div" +
          attribute("id", "picture") + ">\n" +
          predict_panel(content.predictions, steps, words.predict) + "<div" +
          attribute("id", "diagram") + attribute("tabindex", "0") + ">\n";
  page += svg_element(content.svg);
  page += "</div>\n" + differences(content) + questions(content, words) + legend(content, words) +
          "</div>\n</main>\n<script" + attribute("type", "application/json") +
          attribute("id", "page-data") + ">" + content.data + "</script>\n<script>" +
          std::string(kPageScript) + "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace diagram
