#include "timeline.h"

#include <algorithm>

namespace diagram {

namespace {

LineNumber first_storage_line(const Run& run) { return run.row_array_line + 2; }

LineNumber count(std::int64_t n) { return static_cast<LineNumber>(n); }

Lifetime never_made() { return {kNever, std::nullopt, std::nullopt, std::nullopt}; }

// Rows are destroyed from the last to the first: the language destroys an
// array's elements in reverse order, and the two lines read alike. They go
// after the grid's line, or as its failed constructor unwinds.
std::optional<LineNumber> row_destroyed_line(const Run& run, std::int64_t k) {
  if (const std::optional<LineNumber> unwinding = unwinding_line(run)) {
    return *unwinding + count(run.rows - 1 - k);
  }
  if (!run.grid_destroyed_line) {
    return std::nullopt;
  }
  return *run.grid_destroyed_line + count(run.rows - k);
}

LineEvent cell_event(const Run& run, LineNumber n) {
  const auto cnt = static_cast<std::int64_t>(n - run.first_cell_line);
  return {Happening::kCellStored, cnt / run.cols, cnt % run.cols, cnt};
}

LineEvent ending_event(const Run& run, LineNumber n) {
  if (run.stop_line) {
    return {Happening::kStopped};
  }
  const LineNumber grid = *run.grid_destroyed_line;
  if (n == grid) {
    return {Happening::kGridDestroyed};
  }
  return {Happening::kRowDestroyed, run.rows - static_cast<std::int64_t>(n - grid)};
}

// Whether a diagram shows line n, or leaves it out with its row or element.
bool shown(const Run& run, LineNumber n) {
  const LineEvent event = event_at(run, n);
  const bool row_shown = Shown(run.rows).contains(event.row);
  switch (event.what) {
    case Happening::kBlockMade:
    case Happening::kRowDestroyed:
    case Happening::kRowUnwound:
      return row_shown;
    case Happening::kCellStored:
      return row_shown && Shown(run.cols).contains(event.element);
    default:
      return true;
  }
}

// The last line of those from n on that a diagram shows or leaves out as it
// does line n, their rows too: the rest of the gap of rows or of elements that
// line n falls in, or n alone. A run of a million cells has a handful of gaps.
LineNumber alike_until(const Run& run, LineNumber n) {
  const LineEvent event = event_at(run, n);
  const Shown rows(run.rows);
  switch (event.what) {
    case Happening::kBlockMade:  // up to the last block made
      return n + count(std::min(rows.alike_to(event.row), run.rows_with_blocks() - 1) - event.row);
    case Happening::kRowDestroyed:  // the rows go from the last to the first
    case Happening::kRowUnwound:
      return n + count(event.row - rows.alike_from(event.row));
    case Happening::kCellStored:
      if (!rows.contains(event.row)) {
        return cell_line(run, rows.alike_to(event.row), run.cols - 1);
      }
      return n + count(Shown(run.cols).alike_to(event.element) - event.element);
    default:
      return n;
  }
}

}  // namespace

std::vector<Steps> steps_of(const Run& run) {
  std::vector<Steps> steps;
  for (LineNumber n = 1; n <= last_line(run);) {
    const LineNumber until = alike_until(run, n);
    const bool left_out = !shown(run, n);
    if (!left_out) {
      for (LineNumber each = n; each <= until; ++each) {
        steps.push_back({each, each, false});
      }
    } else {
      const bool begins = steps.empty() || !steps.back().left_out;
      if (begins) {
        steps.push_back({n, n, true});
      }
      Steps& step = steps.back();
      step.last = until;
      const LineEvent event = event_at(run, n);
      const LineEvent last = event_at(run, until);
      const bool row_shown = Shown(run.rows).contains(event.row);
      step.of_rows = step.of_rows || !row_shown;
      step.of_elements = step.of_elements || row_shown;
      if (begins) {
        step.first_row = event.row;
        step.first_element = event.element;
      }
      step.last_row = last.row;
      step.last_element = last.element;
    }
    n = until + 1;
  }
  return steps;
}

LineNumber last_line(const Run& run) {
  if (const std::optional<LineNumber> unwinding = unwinding_line(run)) {
    return *unwinding + count(run.rows) - 1;
  }
  return run.stop_line ? *run.stop_line : *run.grid_destroyed_line + count(run.rows);
}

std::optional<LineNumber> unwinding_line(const Run& run) {
  if (!run.failed) {
    return std::nullopt;
  }
  return first_storage_line(run) + count(run.failed->row);
}

LineEvent event_at(const Run& run, LineNumber n) {
  if (n == run.grid_line) {
    return {Happening::kGridMade};
  }
  if (n == run.row_array_line || n == run.row_array_line + 1) {
    return {n == run.row_array_line ? Happening::kRowArrayMade : Happening::kRowArrayShownAgain};
  }
  if (n < first_storage_line(run) + count(run.rows_with_blocks())) {
    return {Happening::kBlockMade, static_cast<std::int64_t>(n - first_storage_line(run))};
  }
  if (const std::optional<LineNumber> unwinding = unwinding_line(run)) {
    return {Happening::kRowUnwound, run.rows - 1 - static_cast<std::int64_t>(n - *unwinding)};
  }
  if (n < run.rule_line) {
    return cell_event(run, n);
  }
  if (n == run.rule_line) {
    return {Happening::kRuleAfterCells};
  }
  if (run.read_back && n <= run.read_back->cout_line + 1) {
    const ReadBack& back = *run.read_back;
    if (n == back.printf_line || n == back.cout_line) {
      return {n == back.printf_line ? Happening::kReadByPrintf : Happening::kReadByCout, 1, 1,
              back.value};
    }
    return {Happening::kRuleAfterReadBack};
  }
  return ending_event(run, n);
}

const char* state_name(State state) {
  switch (state) {
    case State::kNotMade:
      return "not-made";
    case State::kBeingDestroyed:
      return "being-destroyed";
    case State::kDestroyed:
      return "destroyed";
    case State::kNeverFinished:
      return "never-finished";
    case State::kAlive:
      break;
  }
  return "alive";
}

State Lifetime::after(LineNumber n) const {
  if (n < made) {
    return State::kNotMade;
  }
  if (unfinished && n >= *unfinished) {
    return State::kNeverFinished;
  }
  if (destroyed && n >= *destroyed) {
    return State::kDestroyed;
  }
  return ending && n >= *ending ? State::kBeingDestroyed : State::kAlive;
}

Lifetime grid_lifetime(const Run& run) {
  if (const std::optional<LineNumber> unwinding = unwinding_line(run)) {
    return {run.grid_line, std::nullopt, std::nullopt, unwinding};
  }
  return {run.grid_line, row_array_lifetime(run).destroyed, run.grid_destroyed_line, std::nullopt};
}

Lifetime row_array_lifetime(const Run& run) {
  return {run.grid_line, run.rows > 0 ? row_destroyed_line(run, 0) : run.grid_destroyed_line,
          std::nullopt, std::nullopt};
}

Lifetime row_object_lifetime(const Run& run, std::int64_t k) {
  return {run.grid_line, row_destroyed_line(run, k), std::nullopt, std::nullopt};
}

Lifetime block_lifetime(const Run& run, std::int64_t k) {
  if (k >= run.rows_with_blocks()) {
    return never_made();
  }
  return {first_storage_line(run) + count(k), row_destroyed_line(run, k), std::nullopt,
          std::nullopt};
}

Lifetime layout_lifetime(const Run& run) {
  if (run.failed) {
    return never_made();
  }
  return {first_storage_line(run) + count(run.rows) - 1, run.grid_destroyed_line, std::nullopt,
          std::nullopt};
}

namespace {

// The first of rows 0 to rows - 1 for which `past` holds, given that it holds
// for every row after one that it holds for.
template <typename Past>
std::int64_t first_row_where(std::int64_t rows, Past past) {
  std::int64_t low = 0;
  std::int64_t high = rows;
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2;
    if (past(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

}  // namespace

std::vector<RowSpan> block_states_after(const Run& run, LineNumber n) {
  // Of the rows with a block, rows 0 to made - 1 have had theirs by n; rows
  // kept to with_blocks - 1 have released it. The rest never get one.
  const std::int64_t with_blocks = run.rows_with_blocks();
  const std::int64_t made =
      first_row_where(with_blocks, [&](std::int64_t k) { return block_lifetime(run, k).made > n; });
  const std::int64_t kept = first_row_where(with_blocks, [&](std::int64_t k) {
    const std::optional<LineNumber> destroyed = block_lifetime(run, k).destroyed;
    return destroyed && *destroyed <= n;
  });
  std::vector<RowSpan> spans;
  const auto add = [&spans](std::int64_t first, std::int64_t end, State state) {
    if (first >= end) {
      return;
    }
    if (!spans.empty() && spans.back().state == state) {
      spans.back().last = end - 1;
    } else {
      spans.push_back({first, end - 1, state});
    }
  };
  add(0, std::min(made, kept), State::kAlive);
  add(made, kept, State::kNotMade);
  add(kept, with_blocks, State::kDestroyed);
  add(with_blocks, run.rows, State::kNotMade);
  return spans;
}

LineNumber last_standing_line(const Run& run) {
  if (const std::optional<LineNumber> unwinding = unwinding_line(run)) {
    return *unwinding - 1;
  }
  return run.grid_destroyed_line ? *run.grid_destroyed_line - 1 : last_line(run);
}

LineNumber cell_line(const Run& run, std::int64_t k, std::int64_t p) {
  if (run.failed) {
    return kNever;
  }
  return run.first_cell_line + count(k * run.cols + p);
}

}  // namespace diagram
