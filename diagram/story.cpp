/*
 * Retells a run as steps to follow: what was made, used and destroyed, each step with its
 * transcript lines and a sentence, and a number where it is counted. story_of passes one empty
 * Story to three helpers, which append to separate fields of it. Making goes forwards through the
 * drawn rows and destroying backwards; in both, the rows not drawn are merged into one step
 * between their drawn neighbours.
 */
#include "story.h"

#include "format.h"

namespace diagram {

namespace {

std::string str(std::int64_t n) { return std::to_string(n); }

std::string block_made_what(const Run& run, std::int64_t k) {
  if (run.cols == 0) {
    return "row " + str(k) + "'s block: no ints, so the line shows no address";
  }
  return "row " + str(k) + "'s block: " + count_of(run.cols, "int", "ints") + ", made by Setlen";
}

std::string row_objects(std::int64_t rows) {
  if (rows == 0) {
    return "no row objects";
  }
  return rows == 1 ? "1 row object, still empty"
                   : str(rows) + " row objects side by side, each still empty";
}

// The steps of rows not drawn: one step for all of them, between the drawn
// rows that come before and after them in the list.
Step left_out(const std::string& first_number, const std::string& last_number, LineNumber first,
              LineNumber last, const std::string& what) {
  return {first_number + " to " + last_number, lines_from(first, last), what};
}

void add_made(const Run& run, Story& story) {
  story.made.push_back({str(kGridMade), lines_from(run.grid_line, run.grid_line),
                        "arr, the grid: a local of main, on the stack"});
  story.made.push_back({str(kRowArrayMade), lines_from(run.row_array_line, run.row_array_line + 1),
                        "the row array: " + row_objects(run.rows)});
  const Shown rows(run.rows);
  for (std::size_t i = 0; i < run.drawn_rows.size(); ++i) {
    const Row& row = run.drawn_rows[i];
    if (rows.elided() && row.index == run.rows - Shown::kTail) {
      // The current row is the first after the break, so the entry before it is the last one ahead
      // of it, and one must be drawn there for i - 1 to be valid. With rows 2 and 7 on either
      // side, the step names rows 3 to 6 and takes the lines strictly between theirs.
      const Row& before = run.drawn_rows[i - 1];
      story.made.push_back(
          left_out(str(block_made(before.index + 1)), str(block_made(row.index - 1)),
                   before.made_line + 1, row.made_line - 1,
                   "the blocks of rows " + str(before.index + 1) + " to " + str(row.index - 1) +
                       ", one line each (" + str(rows.left_out()) + " left out here)"));
    }
    story.made.push_back({str(block_made(row.index)), lines_from(row.made_line, row.made_line),
                          block_made_what(run, row.index)});
  }
}

void add_used(const Run& run, Story& story) {
  // Without cells there are no filling lines to point at, and the last cnt would come out as -1.
  // With 6 cells the text says cnt 0 to 5.
  if (run.cells() > 0) {
    story.used.push_back({"", lines_from(run.first_cell_line, run.rule_line - 1),
                          count_of(run.cells(), "cell", "cells") +
                              " filled in row order, one line each, cnt 0 to " +
                              str(run.cells() - 1)});
  }
  if (run.read_back) {
    story.used.push_back(
        {"", lines_from(run.read_back->printf_line, run.read_back->cout_line),
         "cell (1, 1) read back, through printf and through cout: " + str(run.read_back->value)});
  }
  if (run.stop_line) {
    story.used.push_back(
        {"", lines_from(*run.stop_line, *run.stop_line),
         "Out of index range: " + grid_named(run) + " has no cell (1, 1) to read back"});
  }
}

void add_destroyed(const Run& run, Story& story) {
  // A stopped run must leave here: the code below dereferences the destruction lines, which exist
  // once the run reached its end. The destroyed list stays empty and the sentence alone tells why.
  if (run.stopped()) {
    story.after_destruction = "nothing: the process ended at line " +
                              str(static_cast<std::int64_t>(*run.stop_line)) +
                              " before anything was destroyed, so everything is drawn still alive";
    return;
  }
  story.destroyed.push_back({str(kGridDestroyed),
                             lines_from(*run.grid_destroyed_line, *run.grid_destroyed_line),
                             "arr: the grid's destructor writes its line first"});
  const Shown rows(run.rows);
  for (auto row = run.drawn_rows.rbegin(); row != run.drawn_rows.rend(); ++row) {
    // Seen from the end, the break lies just before the last row of the head, so the merged step
    // goes in there. Between drawn rows 7 and 2 it counts down, rows 6 to 3, while its line
    // numbers still go up, since row 7 was destroyed first.
    if (rows.elided() && row->index == Shown::kHead - 1) {
      const Row& before = *(row - 1);  // the next row up, destroyed earlier
      story.destroyed.push_back(left_out(
          str(row_destroyed(run, before.index - 1)), str(row_destroyed(run, row->index + 1)),
          *before.destroyed_line + 1, *row->destroyed_line - 1,
          "rows " + str(before.index - 1) + " down to " + str(row->index + 1) +
              ", each releasing its block (" + str(rows.left_out()) + " left out here)"));
    }
    story.destroyed.push_back({str(row_destroyed(run, row->index)),
                               lines_from(*row->destroyed_line, *row->destroyed_line),
                               "row " + str(row->index) + ", releasing its block"});
  }
  story.after_destruction = "then the row array is released, with no line of its own";
}

}  // namespace

std::string grid_named(const Run& run) {
  if (run.rows == 0) {
    return "a grid of 0 rows";
  }
  return "a " + str(run.rows) + " x " + str(run.cols) + " grid";
}

Story story_of(const Run& run) {
  Story story;
  add_made(run, story);
  add_used(run, story);
  add_destroyed(run, story);
  return story;
}

}  // namespace diagram
