/*
 * Sets two runs side by side and puts into words where they agree and where they differ. Both
 * entry points go through compared(), which builds one memory map for each run, fills in the
 * headings and collects the differences part by part; the entry points then add the drawings, for
 * one line or for stepping, and take the single-run questions out of them. Each part is worded for
 * both runs first and only then compared, so it is said once when the two wordings match. The
 * result points at the caller's runs and does not copy them, so they must outlive its use.
 */
#include "comparison.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>

#include "landing.h"
#include "memory_map.h"

namespace diagram {

namespace {

constexpr std::array<const char*, 2> kNames{"A", "B"};

// The questions a single run's drawing asks, and their markers on its parts:
// the differences answer them for both runs.
void leave_out_questions(Drawing& drawing) {
  // The list of questions and the markers that point to them sit in different parts of the
  // drawing, so all of them are cleared together; a marker left behind would point to a question
  // that is gone.
  drawing.questions.clear();
  drawing.row_array_ask.clear();
  for (Band& band : drawing.bands) {
    // A band may hold something other than a row, and a row's block may have no next one; both are
    // passed over.
    auto* row = std::get_if<RowBand>(&band);
    if (row != nullptr && row->block.next) {
      row->block.next->ask.clear();
    }
  }
  for (RowLandingNotes& notes : drawing.landings.rows) {
    notes.ask.clear();
  }
}

// One part in words: once when both runs say the same, else A's and B's.
Difference difference(std::string kind, std::string topic, std::array<std::string, 2> each,
                      const Captions& words) {
  Difference said;
  said.kind = std::move(kind);
  said.topic = std::move(topic);
  // The finished wordings are compared, not the numbers behind them: two runs whose figures differ
  // still count as the same here if the captions word them alike.
  if (each[0] == each[1]) {
    said.both = words.both_runs(each[0]);
  } else {
    said.each = std::move(each);
  }
  return said;
}

Difference row_objects(const std::array<const Run*, 2>& runs, const Captions& words) {
  std::array<std::string, 2> each;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    each.at(i) = words.row_object_parts(runs.at(i)->row_size, runs.at(i)->pointer_size(),
                                        runs.at(i)->padding());
  }
  Difference said = difference("row-objects", words.row_objects_topic(), each, words);
  const std::uint64_t smaller = std::min(runs[0]->pointer_size(), runs[1]->pointer_size());
  const std::uint64_t larger = std::max(runs[0]->pointer_size(), runs[1]->pointer_size());
  // The note needs one pointer size to be exactly twice the other and the row objects to differ in
  // size as well. Sizes 4 and 8 pass the first test (2 * 4 == 8); 8 and 8 do not (16 != 8).
  if (2 * smaller == larger && runs[0]->row_size != runs[1]->row_size) {
    said.note = words.pointers_halve(smaller);
  }
  return said;
}

// What lies from `first` to `last` (inclusive) in a run's map, in words:
// each object or stretch there in turn, a block of a series one at a time.
std::string between(const MemoryMap& map, Address first, Address last, const Captions& words) {
  bool row_array = false;
  bool grid = false;
  bool blocks = false;
  // Starts true and stays so only while every place met is the allocator's; the three flags above
  // work the other way, and one such place sets them.
  bool allocator = true;
  for (Address at = first;;) {
    const Place place = map.place_at(at);
    row_array = row_array || place.kind == LandingKind::kRowObject;
    grid = grid || place.kind == LandingKind::kGrid;
    blocks = blocks || place.kind == LandingKind::kElements;
    // The allocator's own: its bytes between two blocks, or glibc's spare bytes and size words.
    allocator =
        allocator && (place.kind == LandingKind::kAllocatorBytes ||
                      place.kind == LandingKind::kRounding || place.kind == LandingKind::kSizeWord);
    // A place may reach beyond `last`, hence >=. Leaving before the step below also keeps `at`
    // from moving past the range.
    if (place.last >= last) {
      break;
    }
    at = place.last + 1;
  }
  const std::uint64_t bytes = last - first + 1;
  // An object anywhere in the range decides the wording, even when allocator bytes lie around it.
  if (row_array || grid || blocks) {
    return words.between_objects(bytes, row_array, grid, blocks);
  }
  return allocator ? words.between_allocator(bytes) : words.between_unshown(bytes);
}

// How far row 1's block lies from row 0's and what lies between, and whether
// every next row's block lies alike.
std::string next_blocks(const Run& run, const MemoryMap& map, const Captions& words) {
  // These two returns come before blocks[0] and blocks[1] are read, since such runs have no two
  // block addresses to compare.
  if (run.rows < 2) {
    return words.fewer_than_two_blocks();
  }
  if (run.cols == 0) {
    return words.no_block_addresses();
  }
  const Address here = run.blocks[0];
  const Address there = run.blocks[1];
  const std::uint64_t size = run.block_size();
  const bool lower = there < here;
  // From the end of the lower block to the start of the higher one.
  const Address gap_first = (lower ? there : here) + size;
  // With blocks of 40 bytes at 100 and 148, the gap runs from 140 up to but not including 148: 8
  // bytes between blocks that start 48 apart. With the two addresses swapped the gap is the same,
  // and only `lower` changes.
  const Address gap_end = lower ? here : there;
  // Blocks that touch leave nothing to describe, and between() takes an inclusive range, which
  // cannot express an empty one.
  const std::string what =
      gap_first == gap_end ? std::string() : between(map, gap_first, gap_end - 1, words);
  std::string first =
      words.next_block_apart(0, lower, lower ? here - there : there - here, size, what);
  if (run.rows == 2) {
    return first;
  }
  bool alike = true;
  // Starts at 1 because the step from block 0 to block 1 is the measure for the others. Blocks at
  // 100, 148 and 196 are alike (48 and 48); the first step that differs ends the loop.
  for (std::size_t k = 1; alike && k + 1 < run.blocks.size(); ++k) {
    alike = run.blocks[k + 1] - run.blocks[k] == there - here;  // both wrap alike when lower
  }
  return words.pairs_alike(first, alike);
}

Difference between_blocks(const std::array<const Run*, 2>& runs,
                          const std::array<MemoryMap, 2>& maps, const Captions& words) {
  return difference("between-blocks", words.between_blocks_topic(),
                    {next_blocks(*runs[0], maps[0], words), next_blocks(*runs[1], maps[1], words)},
                    words);
}

// The first index past a row's end, and, when that reaches no object, the
// first that does: where a learner's unchecked arr[k][len] and its
// neighbours land.
std::string past_row(const Run& run, const RowLandings& row, const Captions& words) {
  // Works on a copy narrowed to its first index, so that the words speak of one index and not of
  // the whole stretch. `past_end` must not be empty, which add_past_rows checks before it calls.
  Landing first = row.past_end.front();
  first.last = first.first;
  std::string said = words.row_landing(row.row, first, run);
  const Landing& reaching = row.past_end.back();
  // With a single landing, front and back are the same one, and it would be told twice.
  if (row.past_end.size() > 1 && reaching.reaches_object()) {
    Landing at = reaching;
    at.last = at.first;
    said += words.note_separator() + words.row_landing(row.row, at, run);
  }
  return said;
}

// Null when the row is not there. The pointer leads into `all`, so it is good only while that
// vector stays unchanged.
const RowLandings* landings_of(const std::vector<RowLandings>& all, std::int64_t row) {
  const auto found = std::find_if(all.begin(), all.end(),
                                  [row](const RowLandings& each) { return each.row == row; });
  return found == all.end() ? nullptr : &*found;
}

// Each row drawn with a block in both runs.
void add_past_rows(const std::array<const Run*, 2>& runs, const std::array<MemoryMap, 2>& maps,
                   const Captions& words, std::vector<Difference>& differences) {
  const std::array<std::vector<RowLandings>, 2> landings{row_landings(*runs[0], maps[0]),
                                                         row_landings(*runs[1], maps[1])};
  // Going through A's rows is enough: a row that only B has could not be paired anyway.
  for (const RowLandings& row : landings[0]) {
    const RowLandings* other = landings_of(landings[1], row.row);
    if (other == nullptr || row.past_end.empty() || other->past_end.empty()) {
      continue;
    }
    Difference said =
        difference("past-row", words.past_row_topic(row.row),
                   {past_row(*runs[0], row, words), past_row(*runs[1], *other, words)}, words);
    said.row = row.row;
    differences.push_back(std::move(said));
  }
}

std::string block_order(const Run& run, const Captions& words) {
  // Tested before the number of blocks, so that a grid of several rows without columns is told as
  // having no addresses, not as having too few blocks.
  if (run.rows >= 2 && run.cols == 0) {
    return words.no_block_addresses();
  }
  if (run.blocks.size() < 2) {
    return words.fewer_than_two_blocks();
  }
  const auto lower = [](Address a, Address b) { return a < b; };
  if (std::is_sorted(run.blocks.begin(), run.blocks.end(), lower)) {
    return words.blocks_in_order();
  }
  // Read from the back, a falling order is a rising one: 300, 200, 100 becomes 100, 200, 300.
  if (std::is_sorted(run.blocks.rbegin(), run.blocks.rend(), lower)) {
    return words.blocks_in_reverse();
  }
  // Neither order held, so a block lower than the one before it must exist. The search stops at
  // the first of that pair, and the 1 added gives the index of the lower block: for 100, 300, 200
  // it stops at index 1 and reports 2.
  const auto out = std::adjacent_find(run.blocks.begin(), run.blocks.end(),
                                      [](Address a, Address b) { return b < a; });
  return words.blocks_out_of_order(std::distance(run.blocks.begin(), out) + 1);
}

std::string grid_of(const Run& run, const Captions& words) {
  return words.grid_named(run.rows, run.cols);
}

// Everything the comparison says, in one paragraph.
std::string description_of(const Comparison& comparison) {
  std::string text = comparison.heading + ". " + comparison.shape;
  for (const Difference& each : comparison.differences) {
    text += " " + each.topic + ": " +
            (each.same() ? each.both
                         : std::string(kNames[0]) + ": " + each.each[0] + "; " + kNames[1] + ": " +
                               each.each[1]) +
            ".";
    if (!each.note.empty()) {
      text += " " + each.note;
    }
  }
  return text;
}

// Everything but the drawings, which the caller makes as it needs them.
Comparison compared(const Run& a, const Run& b, const std::array<std::string, 2>& sources,
                    const Captions& words) {
  const std::array<const Run*, 2> runs{&a, &b};
  const std::array<MemoryMap, 2> maps{MemoryMap(a), MemoryMap(b)};
  Comparison comparison;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    ComparedRun& each = comparison.runs.at(i);
    each.run = runs.at(i);
    each.name = kNames.at(i);
    each.label = each.name + " (" + sources.at(i) + ")";
    each.heading = words.compare_side(each.name, grid_of(*runs.at(i), words), sources.at(i));
  }
  comparison.same_shape = a.rows == b.rows && a.cols == b.cols;
  comparison.title = words.compare_title(comparison.runs[0].label, comparison.runs[1].label);
  comparison.heading = words.compare_heading();
  comparison.differences_heading = words.differences_heading();
  // For different shapes the smaller row and column counts go along too, the part both grids have:
  // 3 by 4 against 2 by 5 gives 2 and 4.
  comparison.shape = comparison.same_shape
                         ? words.same_shape(grid_of(a, words))
                         : words.other_shapes(grid_of(a, words), grid_of(b, words),
                                              std::min(a.rows, b.rows), std::min(a.cols, b.cols));
  // The order of these additions is the order in which the description tells them.
  comparison.differences.push_back(row_objects(runs, words));
  comparison.differences.push_back(between_blocks(runs, maps, words));
  add_past_rows(runs, maps, words, comparison.differences);
  comparison.differences.push_back(difference("block-order", words.block_order_topic(),
                                              {block_order(a, words), block_order(b, words)},
                                              words));
  // Has to come last, since it is put together from the heading, the shape and all the differences
  // above.
  comparison.description = description_of(comparison);
  return comparison;
}

}  // namespace

Comparison compare_runs(const Run& a, const Run& b, const std::array<std::string, 2>& sources,
                        const Captions& words, std::optional<LineNumber> at) {
  Comparison comparison = compared(a, b, sources, words);
  comparison.at = at;
  for (ComparedRun& each : comparison.runs) {
    // The same line number is used for both runs, whatever each run has at that line.
    each.drawing = drawing_of(*each.run, words, at);
    leave_out_questions(each.drawing);
  }
  return comparison;
}

Comparison compare_for_steps(const Run& a, const Run& b, const std::array<std::string, 2>& sources,
                             const Captions& words) {
  Comparison comparison = compared(a, b, sources, words);
  for (ComparedRun& each : comparison.runs) {
    each.drawing = drawing_for_steps(*each.run, words);
    leave_out_questions(each.drawing);
  }
  // Stepping needs more than one line number, so the steps of the two runs are paired here and
  // `at` is left as it was.
  comparison.steps = paired_steps(a, b);
  return comparison;
}

}  // namespace diagram
