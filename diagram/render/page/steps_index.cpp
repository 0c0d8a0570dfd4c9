/*
 * Writes one HTML document listing the pictures of a run's steps in the order given. Each entry
 * takes its words from page_step, which the step-through page uses too, so both describe a step
 * alike. One drawing, made once, serves all the entries, and the pictures are shown or only linked
 * depending on the svg flag.
 */
#include "steps_index.h"

#include <algorithm>

#include "drawing.h"
#include "markup.h"
#include "page_steps.h"

namespace diagram {

namespace {

// Printed, each step keeps to one page with its picture.
constexpr std::string_view kStyle =
    "body { font-family: \"DejaVu Sans\", \"Noto Sans\", \"NanumGothic\", sans-serif; "
    "margin: 1rem auto; max-width: 72rem; padding: 0 1rem; color: #1a1a1a; }\n"
    ":lang(ko) { word-break: keep-all; }\n"
    "ol { list-style: none; padding: 0; }\n"
    "li { margin: 0 0 2rem 0; break-inside: avoid; }\n"
    "h2 { font-size: 1rem; margin: 0 0 0.3rem 0; }\n"
    ".line { font-family: \"DejaVu Sans Mono\", \"NanumGothicCoding\", monospace; "
    "font-size: 0.85rem; white-space: pre-wrap; margin: 0.2rem 0; }\n"
    ".sentence { margin: 0.2rem 0 0.5rem 0; }\n"
    "img { display: block; max-width: 100%; height: auto; border: 1px solid #c8c8c8; }\n";

// The file's name is the entry's id, its link and the image's source, so each picture in one index
// needs a name of its own.
std::string item(const Run& run, const Drawing& drawing, const StepPicture& picture,
                 const Captions& words, bool svg) {
  // Only the line range, the text and the sentence are used below; the step's source and its added
  // note do not appear in the index.
  const PageStep step = page_step(run, drawing, picture.step, words);
  std::string html = "<li" + attribute("id", picture.file) + ">\n<h2><a" +
                     attribute("href", picture.file) + ">" +
                     escaped(words.lines(step.first, step.last)) + "</a></h2>\n<p" +
                     attribute("class", "line") + ">" + escaped(step.text) + "</p>\n<p" +
                     attribute("class", "sentence") + ">" + escaped(step.sentence) + "</p>\n";
  if (svg) {
    // The sentence doubles as the image's alternative text, and lazy loading lets a browser put
    // off pictures far down a long list.
    html += "<img" + attribute("src", picture.file) + attribute("alt", step.sentence) +
            attribute("loading", "lazy") + ">\n";
  }
  return html + "</li>\n";
}

}  // namespace

std::string render_steps_index(const Run& run, const std::vector<StepPicture>& pictures,
                               const Captions& words, bool svg) {
  // Any moment's drawing names the same drawn rows and elements, which the lines show.
  const Drawing drawing = drawing_of(run, words);
  const std::string title = words.steps_title(words.grid_named(run.rows, run.cols));
  // The policy forbids everything by default, scripts included, then allows the two things the
  // document needs: its inline style block, and images beside it, also when the folder is opened
  // from disk. The lang attribute also switches on the style's rule that keeps Korean words whole
  // at line ends.
  std::string html =
      "<!DOCTYPE html>\n<html" +
      attribute("lang", words.language() == Language::kKorean ? "ko" : "en") + ">\n<head>\n<meta" +
      attribute("charset", "utf-8") + ">\n<meta" +
      attribute("http-equiv", "Content-Security-Policy") +
      attribute("content", "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' file:") +
      ">\n<meta" + attribute("name", "viewport") +
      attribute("content", "width=device-width, initial-scale=1") + ">\n<title>" + escaped(title) +
      "</title>\n<style>\n" + std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>" +
      escaped(title) + "</h1>\n<p>" + escaped(words.steps_intro()) + "</p>\n";
  // The paragraph about left-out lines is written only if at least one picture stands for such a
  // step.
  if (std::any_of(pictures.begin(), pictures.end(),
                  [](const StepPicture& each) { return each.step.left_out; })) {
    html += "<p>" + escaped(words.steps_left_out()) + "</p>\n";
  }
  html += "<ol>\n";
  // With no pictures the list is written empty and the document is still complete.
  for (const StepPicture& picture : pictures) {
    html += item(run, drawing, picture, words, svg);
  }
  return html + "</ol>\n</body>\n</html>\n";
}

}  // namespace diagram
