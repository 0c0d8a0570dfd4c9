#include "story.h"

#include "timeline.h"

namespace diagram {

namespace {

// A gap in the drawn rows lies between two neighbours whose indices are not
// consecutive: the rows were chosen once, when the run was read.
bool gap_between(const Row& before, const Row& after) { return after.index != before.index + 1; }

LineNumber block_made_line(const Run& run, std::int64_t k) { return block_lifetime(run, k).made; }

// The blocks of rows first to last, which the drawing leaves out: one step
// for them all, or the step of the one.
Step blocks_left_out(const Run& run, const Captions& words, std::int64_t first, std::int64_t last) {
  const LineNumber from = block_made_line(run, first);
  const LineNumber to = block_made_line(run, last);
  if (first == last) {
    return {std::to_string(block_made(first)), words.lines(from, to),
            words.block_made(first, run.cols)};
  }
  return {words.step_range(block_made(first), block_made(last)), words.lines(from, to),
          words.blocks_made_left_out(first, last, last - first + 1)};
}

void add_made(const Run& run, const Captions& words, StepList& made) {
  made.heading = words.made_heading();
  made.steps.push_back({std::to_string(kGridMade), words.lines(run.grid_line, run.grid_line),
                        run.failed ? words.grid_begun() : words.grid_made()});
  // The row array is made with the grid's members, before the grid's first line; the
  // header's two lines show it.
  const LineNumber row_array_made = row_array_lifetime(run).made;
  made.steps.push_back(
      {std::to_string(kRowArrayMade), words.lines(row_array_made, row_array_made),
       words.row_array_made(run.rows, run.row_array_line, run.row_array_line + 1)});
  // Only rows that got their block: Setlen may have run out of memory first.
  const std::int64_t with_blocks = run.rows_with_blocks();
  const Row* before = nullptr;
  for (const Row& row : run.drawn_rows) {
    if (row.index >= with_blocks) {
      break;
    }
    if (before != nullptr && gap_between(*before, row)) {
      made.steps.push_back(blocks_left_out(run, words, before->index + 1, row.index - 1));
    }
    const LineNumber line = block_made_line(run, row.index);
    made.steps.push_back({std::to_string(block_made(row.index)), words.lines(line, line),
                          words.block_made(row.index, run.cols)});
    before = &row;
  }
  if (run.failed) {
    const std::int64_t next = before == nullptr ? 0 : before->index + 1;
    if (next < with_blocks) {
      made.steps.push_back(blocks_left_out(run, words, next, with_blocks - 1));
    }
    made.steps.push_back(
        {"", words.after_the_line(*unwinding_line(run) - 1), words.block_failed(run.failed->row)});
  }
}

void add_used(const Run& run, const Captions& words, StepList& used) {
  if (run.failed) {
    used.heading = words.used_nothing();
    return;
  }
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

// The rows from the last to the first, each with its line; those left out
// of the drawing make one step.
void add_rows_destroyed(const Run& run, const Captions& words, std::vector<Step>& steps) {
  const std::int64_t with_blocks = run.rows_with_blocks();
  const auto destroyed_line = [&run](const Row& row) {
    return *row_object_lifetime(run, row.index).destroyed;
  };
  for (auto row = run.drawn_rows.rbegin(); row != run.drawn_rows.rend(); ++row) {
    if (row != run.drawn_rows.rbegin() && gap_between(*row, *(row - 1))) {
      const Row& before = *(row - 1);  // the next row up, destroyed earlier
      const std::int64_t from = before.index - 1;
      const std::int64_t down_to = row->index + 1;
      const std::int64_t count = from - down_to + 1;
      steps.push_back({words.step_range(row_destroyed(run, from), row_destroyed(run, down_to)),
                       words.lines(destroyed_line(before) + 1, destroyed_line(*row) - 1),
                       run.failed ? words.rows_unwound_left_out(from, down_to, count, with_blocks)
                                  : words.rows_destroyed_left_out(from, down_to, count)});
    }
    steps.push_back({std::to_string(row_destroyed(run, row->index)),
                     words.lines(destroyed_line(*row), destroyed_line(*row)),
                     row->index < with_blocks ? words.row_destroyed(row->index)
                                              : words.row_without_block_destroyed(row->index)});
  }
}

void add_destroyed(const Run& run, const Captions& words, Story& story) {
  if (run.stopped()) {
    story.destroyed.heading = words.destroyed_nothing(*run.stop_line);
    return;
  }
  std::vector<Step>& steps = story.destroyed.steps;
  if (run.failed) {
    story.destroyed.heading = words.unwound_heading();
  } else {
    story.destroyed.heading = words.destroyed_heading();
    steps.push_back({std::to_string(kGridDestroyed),
                     words.lines(*run.grid_destroyed_line, *run.grid_destroyed_line),
                     words.grid_destroyed()});
  }
  add_rows_destroyed(run, words, steps);
  story.after_destruction.push_back(words.row_array_released());
  if (run.failed) {
    story.after_destruction.push_back(words.grid_never_destroyed());
  }
  if (run.rows >= 2) {
    story.after_destruction.push_back(words.destruction_rule());
  }
  if (run.failed) {
    story.after_destruction.push_back(words.ended_out_of_memory());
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
