/*
 * Rebuilds lines of the transcript from the run's data and puts together the page that steps
 * through it. Each line starts from its event: line_text picks a format and the values for it, and
 * drawn_line_text shortens a block's line to the cells the drawing shows. page_step adds the
 * sentence and the source, and render_page makes one drawing and one list of steps, from which the
 * page's steps and its predictions are built in the same order.
 */
#include "stepping.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>
#include <vector>

#include "address.h"
#include "code.h"
#include "demo_literals.h"
#include "drawing.h"
#include "html_page.h"
#include "line_format.h"
#include "memory_data.h"
#include "page_steps.h"
#include "prediction.h"
#include "svg_diagram.h"
#include "timeline.h"

namespace diagram {

namespace {

// Collects one address for each column, so the work grows with the row's length; a row of no
// columns leaves the list empty.
LineValues storage_fields(const Run& run, std::int64_t k) {
  LineValues fields;
  fields.addresses[0] = run.row_address(k);
  for (std::int64_t p = 0; p < run.cols; ++p) {
    fields.address_list.push_back(run.element_address(k, p));
  }
  return fields;
}

// The value is passed twice, as the third and the fourth number, after the row and the element.
LineValues cell_fields(const Run& run, const LineEvent& cell) {
  LineValues fields;
  fields.numbers = {cell.row, cell.element, cell.value, cell.value};
  fields.addresses[0] = run.row_address(cell.row);
  fields.addresses[1] = run.element_address(cell.row, cell.element);
  return fields;
}

}  // namespace

PageWords page_words(const Run& run, const Captions& words) {
  // The members are filled by position, so this order must follow the declaration of PageWords;
  // two neighbours of one type swapped here would still compile.
  PageWords page{words.language() == Language::kKorean ? "ko" : "en",
                 words.page_title(words.grid_named(run)),
                 words.transcript_heading(),
                 words.first_step(),
                 words.previous_step(),
                 words.next_step(),
                 words.last_step(),
                 words.step_slider(),
                 words.step_counter(),
                 words.zoom_in(),
                 words.zoom_out(),
                 words.zoom_fit(),
                 words.code_heading(),
                 words.calls_label(),
                 words.legend_heading(),
                 words.questions_heading(),
                 words.probe_label(),
                 words.probe_button(),
                 words.probe_templates(),
                 {},
                 {}};
  page.predict = {words.predict_toggle(), words.predict_heading(), words.predict_check(),
                  words.predict_skip(), words.predict_templates()};
  return page;
}

std::string drawn_line_text(const Run& run, const Drawing& drawing, LineNumber n) {
  const LineEvent event = event_at(run, n);
  // Only the line of a block being made lists an address for every element, so any other line is
  // returned whole.
  if (event.what != Happening::kBlockMade) {
    return line_text(run, n);
  }
  // The list of addresses stays empty here: the format gets only the row's own address, and the
  // loop below adds the cells that are drawn.
  LineValues fields;
  fields.addresses[0] = run.row_address(event.row);
  std::string shown = written(lines::kStorage, fields);
  for (const Band& band : drawing.bands) {
    const auto* row = std::get_if<RowBand>(&band);
    // Passes over bands of left-out rows and the bands of other rows. If the row itself is not
    // drawn, nothing is added after its address.
    if (row == nullptr || row->index != event.row) {
      continue;
    }
    for (const DrawnCell& cell : row->block.cells) {
      // For a stretch left out, the cell's address text holds words such as "995 more", which go
      // in brackets; a drawn cell's address is a number written in hex. Each piece ends with a
      // blank, the last one too.
      shown += cell.left_out > 0 ? "[" + cell.address + "] " : hex(cell.cell.address) + " ";
    }
  }
  return shown;
}

namespace {

// What the page's script reads beside the SVG: the demo's literal, which a
// sentence never breaks, and what the index field works from.
std::string page_data(const Run& run) {
  // The message is put between the quotes as it stands, so it must hold no character that JSON
  // needs escaped. The other two values are already JSON and get no quotes.
  return R"({"literal":")" + std::string(kStopMessage) + R"(","memory":)" + memory_data(run) +
         R"(,"steps":)" + steps_data(run, steps_of(run)) + "}";
}

}  // namespace

std::string line_text(const Run& run, LineNumber n) {
  const LineEvent event = event_at(run, n);
  LineValues fields;
  switch (event.what) {
    case Happening::kGridMade:
      fields.addresses[0] = run.grid;
      return written(lines::kGrid, fields);
    case Happening::kRowArrayMade:
    case Happening::kRowArrayShownAgain:
      // Both lines about the row array show the same two addresses, those of rows 0 and 1, and
      // differ only in their format.
      fields.addresses = {run.row_address(0), run.row_address(1)};
      return written(event.what == Happening::kRowArrayMade ? lines::kRowArrayIndexed
                                                            : lines::kRowArrayPointer,
                     fields);
    case Happening::kBlockMade:
      return written(lines::kStorage, storage_fields(run, event.row));
    case Happening::kCellStored:
      return written(lines::kCell, cell_fields(run, event));
    case Happening::kRuleAfterCells:
    case Happening::kRuleAfterReadBack:
      return written(lines::kRule, fields);
    case Happening::kReadByPrintf:
    case Happening::kReadByCout:
      fields.numbers[0] = event.value;
      return written(event.what == Happening::kReadByPrintf ? lines::kPrintf : lines::kCout,
                     fields);
    case Happening::kStopped:
      return written(lines::kStop, fields);
    case Happening::kGridDestroyed:
      return written(lines::kGridDestroyed, fields);
    case Happening::kRowDestroyed:
    case Happening::kRowUnwound:
      // The line reads the same whether the destructor or the unwinding released the row, and it
      // carries no values.
      return written(lines::kRowDestroyed, fields);
  }
  // Reached only by an event that no case names, which gives an empty line.
  return {};
}

PageStep page_step(const Run& run, const Drawing& drawing, const Steps& each,
                   const Captions& words) {
  // Filled by position as well; the text and the sentence are left empty for the branches below.
  // The source is that of the step's first line, even when the step covers several.
  PageStep step{
      each.first,   each.last, {},          {}, each.left_out, source_of_line(run, each.first),
      std::nullopt, {},        std::nullopt};
  if (each.left_out) {
    // A step of left-out lines has no single line to show, so a summary of the whole range takes
    // the place of both texts.
    step.text = words.left_out_lines(each);
    step.sentence = words.left_out_step(each);
  } else {
    step.text = drawn_line_text(run, drawing, each.first);
    step.sentence = words.step(run, each.first);
  }
  // The row array goes after the last row's line, with no line of its own;
  // a failed Setlen throws right before the unwinding's first line.
  if (!run.stopped() && each.last == last_line(run)) {
    // The test above looks at the step's last line, so a step of left-out lines that ends the
    // transcript carries this release too.
    step.also = row_array_release();
    step.also_note = words.note_separator() + words.released_by(step.also->function);
  } else if (run.failed && each.first == *unwinding_line(run)) {
    // The unwinding's line is read without a check of its own, which relies on a failed run having
    // one. The note below needs the function set here, so this assignment comes first.
    step.also = block_allocation();
    step.also_note = words.note_separator() + words.thrown_by(step.also->function, run.failed->row);
  }
  return step;
}

std::string render_page(const Run& run, const Captions& words) {
  // The whole run, with what changes at each step's line for the page to apply.
  const Drawing drawing = drawing_for_steps(run, words);
  const std::vector<Steps> all = steps_of(run);
  std::vector<PageStep> steps;
  std::transform(all.begin(), all.end(), std::back_inserter(steps),
                 [&](const Steps& each) { return page_step(run, drawing, each, words); });
  // The SVG is drawn without its legend, since the key, the story and the questions are handed to
  // the page separately.
  PageContent content{render_svg(drawing, words, Legend::kLeftToPage, Layout::kFlowing),
                      words.svg_key(),
                      drawing.story,
                      drawing.questions,
                      demo_sources(),
                      page_data(run),
                      nullptr,
                      {}};
  // Adds an entry for every step, empty where there is no question, so that the predictions and
  // the steps keep the same indices.
  std::transform(all.begin(), all.end(), std::back_inserter(content.predictions),
                 [&](const Steps& each) { return prediction_of(run, words, each); });
  return render_html(content, steps, page_words(run, words));
}

}  // namespace diagram
