#include "story.h"

#include "timeline.h"

namespace diagram {

namespace {

// A gap in the drawn rows lies between two neighbours whose indices are not
// consecutive: the rows were chosen once, when the run was read.
bool gap_between(const Row& before, const Row& after) { return after.index != before.index + 1; }

void add_made(const Run& run, const Captions& words, StepList& made) {
  const auto made_line = [&run](const Row& row) { return block_lifetime(run, row.index).made; };
  made.heading = words.made_heading();
  made.steps.push_back(
      {std::to_string(kGridMade), words.lines(run.grid_line, run.grid_line), words.grid_made()});
  // The row array is made with the grid's members, before the grid's first line; the
  // header's two lines show it.
  const LineNumber row_array_made = row_array_lifetime(run).made;
  made.steps.push_back(
      {std::to_string(kRowArrayMade), words.lines(row_array_made, row_array_made),
       words.row_array_made(run.rows, run.row_array_line, run.row_array_line + 1)});
  for (std::size_t i = 0; i < run.drawn_rows.size(); ++i) {
    const Row& row = run.drawn_rows[i];
    if (i > 0 && gap_between(run.drawn_rows[i - 1], row)) {
      const Row& before = run.drawn_rows[i - 1];
      const std::int64_t first = before.index + 1;
      const std::int64_t last = row.index - 1;
      made.steps.push_back({words.step_range(block_made(first), block_made(last)),
                            words.lines(made_line(before) + 1, made_line(row) - 1),
                            words.blocks_made_left_out(first, last, last - first + 1)});
    }
    made.steps.push_back({std::to_string(block_made(row.index)),
                          words.lines(made_line(row), made_line(row)),
                          words.block_made(row.index, run.cols)});
  }
}

void add_used(const Run& run, const Captions& words, StepList& used) {
  used.heading = words.used_heading();
  if (run.cells() > 0) {
    used.steps.push_back(
        {"", words.lines(run.first_cell_line, run.rule_line - 1), words.cells_filled(run.cells())});
  }
  if (run.read_back) {
    used.steps.push_back({"", words.lines(run.read_back->printf_line, run.read_back->cout_line),
                          words.read_back(run.read_back->value)});
  }
  if (run.stop_line) {
    used.steps.push_back({"", words.lines(*run.stop_line, *run.stop_line),
                          words.no_cell_to_read(words.grid_named(run.rows, run.cols))});
  }
}

void add_destroyed(const Run& run, const Captions& words, Story& story) {
  if (run.stopped()) {
    story.destroyed.heading = words.destroyed_nothing(*run.stop_line);
    return;
  }
  story.destroyed.heading = words.destroyed_heading();
  const auto destroyed_line = [&run](const Row& row) {
    return *block_lifetime(run, row.index).destroyed;
  };
  std::vector<Step>& steps = story.destroyed.steps;
  steps.push_back({std::to_string(kGridDestroyed),
                   words.lines(*run.grid_destroyed_line, *run.grid_destroyed_line),
                   words.grid_destroyed()});
  for (auto row = run.drawn_rows.rbegin(); row != run.drawn_rows.rend(); ++row) {
    if (row != run.drawn_rows.rbegin() && gap_between(*row, *(row - 1))) {
      const Row& before = *(row - 1);  // the next row up, destroyed earlier
      const std::int64_t from = before.index - 1;
      const std::int64_t down_to = row->index + 1;
      steps.push_back({words.step_range(row_destroyed(run, from), row_destroyed(run, down_to)),
                       words.lines(destroyed_line(before) + 1, destroyed_line(*row) - 1),
                       words.rows_destroyed_left_out(from, down_to, from - down_to + 1)});
    }
    steps.push_back({std::to_string(row_destroyed(run, row->index)),
                     words.lines(destroyed_line(*row), destroyed_line(*row)),
                     words.row_destroyed(row->index)});
  }
  story.after_destruction.push_back(words.row_array_released());
  if (run.rows >= 2) {
    story.after_destruction.push_back(words.destruction_rule());
  }
}

}  // namespace

Story story_of(const Run& run, const Captions& captions) {
  Story story;
  add_made(run, captions, story.made);
  add_used(run, captions, story.used);
  add_destroyed(run, captions, story);
  return story;
}

}  // namespace diagram
