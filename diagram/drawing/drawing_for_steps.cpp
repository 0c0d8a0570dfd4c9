/*
 * Builds one drawing that carries a whole run's changes. It starts from the end-of-run drawing,
 * then draws the moment after each step and walks both in parallel, the note functions appending
 * to the change lists wherever a value differs from the last one recorded. Once every step is
 * noted, the settle functions empty the lists that say nothing beyond the end drawing. Settling
 * earlier would lose the value the next step is compared with.
 */
#include <algorithm>
#include <variant>

#include "drawing.h"

namespace diagram {

namespace {

// A caption that reads the same after every step as drawn needs no changes,
// nor a note drawn after every step.
void settle(ByLine& by, const std::string& drawn) {
  // Constancy is not enough: a caption that read "a" at every step while the end drawing reads "b"
  // keeps its one entry.
  if (std::all_of(by.texts.begin(), by.texts.end(),
                  [&drawn](const auto& text) { return text.second == drawn; })) {
    by.texts.clear();
  }
  // A note hidden at every step keeps its single false entry, since an empty list means it is
  // drawn throughout.
  if (std::all_of(by.shown.begin(), by.shown.end(),
                  [](const auto& shown) { return shown.second; })) {
    by.shown.clear();
  }
}

// What the page shows of a part after each step: its state, and whether the
// step touched it. Every part keeps both, so that the page decides neither.
void note_part(PartByLine& by, const Now& now, LineNumber line) {
  note_change(by.states, line, now.state);
  if (now.touched) {
    by.touched.push_back(line);
  }
}

void note_object(ObjectBox& all, const ObjectBox& now, LineNumber line) {
  note_change(all.title_by_line.texts, line, now.marked_title);
  note_change(all.subtitle_by_line.texts, line, now.subtitle_and_life);
  note_part(all.part_by_line, now.now, line);
  // Fields are paired by position, so every moment must give an object the same fields in the same
  // order as the end drawing.
  for (std::size_t i = 0; i < all.fields.size(); ++i) {
    note_change(all.fields[i].by_line.texts, line, now.fields[i].label);
    note_change(all.fields[i].by_line.shown, line, now.fields[i].owns);
  }
}

void settle_object(ObjectBox& all) {
  settle(all.title_by_line, all.marked_title);
  settle(all.subtitle_by_line, all.subtitle_and_life);
  for (Field& field : all.fields) {
    settle(field.by_line, field.label);
  }
}

void note_block(DrawnBlock& all, const DrawnBlock& now, LineNumber line) {
  note_change(all.title_by_line.texts, line, now.title_and_life);
  note_change(all.title_by_line.shown, line, now.now.drawn());
  note_part(all.part_by_line, now.now, line);
  for (std::size_t i = 0; i < all.cells.size(); ++i) {
    DrawnCell& cell = all.cells[i];
    const DrawnCell& cell_now = now.cells[i];
    if (cell.left_out > 0) {
      continue;
    }
    note_change(cell.value_by_line.texts, line, cell_now.value);
    note_change(cell.written_by_line, line, cell_now.written);
    // An element lives and dies with its block, so it takes the block's state but its own touched
    // mark.
    note_part(cell.part_by_line, {now.now.state, cell_now.touched}, line);
  }
  if (all.next) {
    note_change(all.next->by_line.shown, line, now.next.has_value());
  }
}

// A note drawn by some moment but maybe not by the end: the page holds it,
// shown by line.
void note_note(std::string& all, ByLine& by, const std::string& now, LineNumber line) {
  // The first non-empty wording is kept; later moments only add whether the note is drawn.
  if (all.empty()) {
    all = now;
  }
  note_change(by.shown, line, !now.empty());
}

// Each drawn row's object, its block, its elements, the note on the next
// block, and the note of a row that has none.
void note_rows(Drawing& all, const Drawing& now, LineNumber line) {
  for (std::size_t i = 0; i < all.bands.size(); ++i) {
    auto* row = std::get_if<RowBand>(&all.bands[i]);
    const auto* row_now = std::get_if<RowBand>(&now.bands[i]);
    if (row != nullptr && row_now != nullptr) {
      note_object(row->box, row_now->box, line);
      note_block(row->block, row_now->block, line);
      note_note(row->no_block, row->no_block_by_line, row_now->no_block, line);
    }
  }
}

void settle_rows(Drawing& all) {
  for (Band& band : all.bands) {
    if (auto* row = std::get_if<RowBand>(&band)) {
      settle_object(row->box);
      settle(row->block.title_by_line, row->block.title_and_life);
      for (DrawnCell& cell : row->block.cells) {
        settle(cell.value_by_line, cell.value);
        // Only a list that is true throughout is dropped: {3: false, 7: true} stays, and so does a
        // lone false for an element no line writes.
        if (std::all_of(cell.written_by_line.begin(), cell.written_by_line.end(),
                        [](const auto& written) { return written.second; })) {
          cell.written_by_line.clear();
        }
      }
      if (row->block.next) {
        settle(row->block.next->by_line, row->block.next->note);
      }
      // Only shown was recorded here, so the empty text is compared with nothing.
      settle(row->no_block_by_line, {});
    }
  }
}

// A question is listed while its marker is drawn.
void note_questions(Drawing& all, const Drawing& now, LineNumber line) {
  for (Question& question : all.questions) {
    // Matched by marker, not position, because a moment may list fewer questions than the end
    // does.
    const bool listed =
        std::any_of(now.questions.begin(), now.questions.end(),
                    [&question](const Question& asked) { return asked.marker == question.marker; });
    note_change(question.by_line.shown, line, listed);
  }
}

}  // namespace

Drawing drawing_for_steps(const Run& run, const Captions& words) {
  const Drawer drawer(run, words);
  Drawing all = drawer.at(std::nullopt);
  // A local copy, so that a stop note found along the way affects only stop_by_line and not the
  // drawing's own stop_note.
  std::string stop = all.stop_note.empty() ? std::string() : all.stop_note.front();
  for (const Steps& step : steps_of(run)) {
    // A step's changes count from its last line, the moment the page shows after it.
    const LineNumber line = step.last;
    const Drawing now = drawer.at(step);
    note_object(all.grid_box, now.grid_box, line);
    note_change(all.row_array_title_by_line.texts, line, now.row_array_marked_title);
    note_change(all.row_array_subtitle_by_line.texts, line, now.row_array_subtitle_and_life);
    note_part(all.row_array_part_by_line, now.row_array_now, line);
    note_rows(all, now, line);
    note_change(all.landings.by_line.shown, line, !now.landings.grid.empty());
    // One moment with an unwritten element is enough for the key to be needed, even if the end has
    // none.
    all.unwritten = all.unwritten || now.unwritten;
    note_change(all.unwritten_by_line.shown, line, now.unwritten);
    note_note(all.marks_note, all.marks_by_line, now.marks_note, line);
    note_note(stop, all.stop_by_line, now.stop_note.empty() ? "" : now.stop_note.front(), line);
    note_questions(all, now, line);
  }
  settle_object(all.grid_box);
  settle(all.row_array_title_by_line, all.row_array_marked_title);
  settle(all.row_array_subtitle_by_line, all.row_array_subtitle_and_life);
  settle_rows(all);
  settle(all.landings.by_line, {});
  settle(all.unwritten_by_line, {});
  settle(all.marks_by_line, {});
  settle(all.stop_by_line, {});
  for (Question& question : all.questions) {
    settle(question.by_line, question.answer);
  }
  return all;
}

}  // namespace diagram
