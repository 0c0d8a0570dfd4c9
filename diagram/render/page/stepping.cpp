#include "stepping.h"

#include <vector>

#include "drawing.h"
#include "html_page.h"
#include "line_format.h"
#include "svg_diagram.h"
#include "timeline.h"

namespace diagram {

namespace {

LineFields storage_fields(const Run& run, std::int64_t k) {
  LineFields fields;
  fields.addresses[0] = run.row_address(k);
  for (std::int64_t p = 0; p < run.cols; ++p) {
    fields.address_list.push_back(run.element_address(k, p));
  }
  return fields;
}

LineFields cell_fields(const Run& run, const LineEvent& cell) {
  LineFields fields;
  fields.numbers = {cell.row, cell.element, cell.value, cell.value};
  fields.addresses[0] = run.row_address(cell.row);
  fields.addresses[1] = run.element_address(cell.row, cell.element);
  return fields;
}

PageWords page_words(const Run& run, const Captions& words) {
  return {words.language() == Language::kKorean ? "ko" : "en",
          words.page_title(words.grid_named(run.rows, run.cols)),
          words.transcript_heading(),
          words.first_step(),
          words.previous_step(),
          words.next_step(),
          words.last_step(),
          words.step_slider(),
          words.step_counter(),
          words.probe_label(),
          words.probe_button(),
          {{"unreadable", words.probe_unreadable()},
           {"in-range", words.probe_in_range()},
           {"row-outside", words.probe_row_outside()},
           {"row-left-out", words.probe_row_left_out()},
           {"element-outside", words.probe_element_outside()},
           {"on-element", words.probe_lands_on_element()},
           {"on-row-object", words.probe_lands_on_row_object()},
           {"on-grid", words.probe_lands_on_grid()},
           {"between-blocks", words.probe_lands_between_blocks()},
           {"unknown", words.probe_lands_unknown()},
           {"unshown", words.probe_lands_unshown_bytes()},
           {"past-top", words.probe_lands_past_top()},
           {"below-zero", words.probe_lands_below_zero()},
           {"no-block-yet", words.probe_no_block_yet()},
           {"grid-gone", words.probe_grid_gone()}}};
}

}  // namespace

std::string line_text(const Run& run, LineNumber n) {
  const LineEvent event = event_at(run, n);
  LineFields fields;
  switch (event.what) {
    case Happening::kGridMade:
      fields.addresses[0] = run.grid;
      return written(lines::kGrid, fields);
    case Happening::kRowArrayMade:
    case Happening::kRowArrayShownAgain:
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
      return written(lines::kRowDestroyed, fields);
  }
  return {};
}

std::string render_page(const Run& run, const Captions& words) {
  std::vector<PageStep> steps;
  std::vector<LineNumber> lines;
  for (const Steps& each : steps_of(run)) {
    lines.push_back(each.last);
    if (each.left_out) {
      steps.push_back(
          {each.first, each.last, words.left_out_lines(each), words.left_out_step(each), true});
    } else {
      steps.push_back(
          {each.first, each.last, line_text(run, each.first), words.step(run, each.first), false});
    }
  }
  return render_html(render_svg(drawing_for_steps(run, words, lines)), steps,
                     page_words(run, words));
}

}  // namespace diagram
