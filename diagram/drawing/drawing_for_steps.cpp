#include <algorithm>
#include <variant>

#include "drawing.h"

namespace diagram {

namespace {

// Keeps what a moment shows only where it differs from the moment before.
void note_text(ByLine& by, LineNumber line, const std::string& text) {
  if (by.texts.empty() || by.texts.back().second != text) {
    by.texts.emplace_back(line, text);
  }
}

void note_shown(ByLine& by, LineNumber line, bool shown) {
  if (by.shown.empty() || by.shown.back().second != shown) {
    by.shown.emplace_back(line, shown);
  }
}

// A caption that reads the same after every line as drawn needs no changes.
void settle(ByLine& by, const std::string& drawn) {
  if (std::all_of(by.texts.begin(), by.texts.end(),
                  [&drawn](const auto& text) { return text.second == drawn; })) {
    by.texts.clear();
  }
  if (std::all_of(by.shown.begin(), by.shown.end(),
                  [](const auto& shown) { return shown.second; })) {
    by.shown.clear();
  }
}

void note_object(ObjectBox& all, const ObjectBox& now, LineNumber line) {
  note_text(all.title_by_line, line, now.marked_title);
  note_text(all.subtitle_by_line, line, now.subtitle_and_life);
}

void settle_object(ObjectBox& all) {
  settle(all.title_by_line, all.marked_title);
  settle(all.subtitle_by_line, all.subtitle_and_life);
}

// Each drawn row's object, its block's title and the note on the next block.
void note_rows(Drawing& all, const Drawing& now, LineNumber line) {
  for (std::size_t i = 0; i < all.bands.size(); ++i) {
    auto* row = std::get_if<RowBand>(&all.bands[i]);
    const auto* row_now = std::get_if<RowBand>(&now.bands[i]);
    if (row == nullptr || row_now == nullptr) {
      continue;
    }
    note_object(row->box, row_now->box, line);
    note_text(row->block.title_by_line, line, row_now->block.title_and_life);
    note_shown(row->block.title_by_line, line, row_now->block.now.drawn());
    if (row->block.next) {
      note_shown(row->block.next->by_line, line, row_now->block.next.has_value());
    }
  }
}

void settle_rows(Drawing& all) {
  for (Band& band : all.bands) {
    if (auto* row = std::get_if<RowBand>(&band)) {
      settle_object(row->box);
      settle(row->block.title_by_line, row->block.title_and_life);
      if (row->block.next) {
        settle(row->block.next->by_line, row->block.next->note);
      }
    }
  }
}

// A note drawn by some moment but maybe not by the end: the page holds it,
// shown by line.
void note_note(std::string& all, ByLine& by, const std::string& now, LineNumber line) {
  if (all.empty()) {
    all = now;
  }
  note_shown(by, line, !now.empty());
}

}  // namespace

Drawing drawing_for_steps(const Run& run, const Captions& words) {
  Drawing all = drawing_of(run, words);
  std::string stop = all.stop_note.empty() ? std::string() : all.stop_note.front();
  for (const Steps& step : steps_of(run)) {
    const LineNumber line = step.last;
    const Drawing now = drawing_of(run, words, line);
    note_object(all.grid_box, now.grid_box, line);
    note_text(all.row_array_title_by_line, line, now.row_array_marked_title);
    note_text(all.row_array_subtitle_by_line, line, now.row_array_subtitle_and_life);
    note_rows(all, now, line);
    note_shown(all.landings.by_line, line, !now.landings.grid.empty());
    note_note(all.unwritten_svg_note, all.unwritten_by_line, now.unwritten_svg_note, line);
    note_note(all.marks_note, all.marks_by_line, now.marks_note, line);
    note_note(stop, all.stop_by_line, now.stop_note.empty() ? "" : now.stop_note.front(), line);
  }
  settle_object(all.grid_box);
  settle(all.row_array_title_by_line, all.row_array_marked_title);
  settle(all.row_array_subtitle_by_line, all.row_array_subtitle_and_life);
  settle_rows(all);
  settle(all.landings.by_line, {});
  settle(all.unwritten_by_line, {});
  settle(all.marks_by_line, {});
  settle(all.stop_by_line, {});
  return all;
}

}  // namespace diagram
