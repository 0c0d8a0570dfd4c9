#ifndef ARRAY2D_DEMO_DIAGRAM_CAPTIONS_H
#define ARRAY2D_DEMO_DIAGRAM_CAPTIONS_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "landing.h"
#include "language.h"
#include "probe.h"
#include "run.h"
#include "timeline.h"
#include "typed_index.h"

namespace diagram {

// The kinds of step the page asks a learner to predict before it shows them.
enum class PredictKind { kMade, kSetlen, kCell, kReadBack, kStop, kDestructor, kUnwinding };

// Every caption, note and legend line of both forms of the diagram, and its
// help, in each language: the English and the Korean of a caption sit side by
// side in one row of the catalogue (catalogue.h), and each function here fills
// in its row. Numbers and code names (arr1, len, Setlen) are the same in both.
// Holds nothing but its language.
class Captions {
 public:
  explicit Captions(Language language) : language_(language) {}

  [[nodiscard]] Language language() const { return language_; }

  // The whole of --help, which names the narrowest width the text form takes.
  [[nodiscard]] std::string usage(std::size_t narrowest_width) const;

  // Names and counts.
  [[nodiscard]] std::string grid_named(std::int64_t rows, std::int64_t cols) const;
  // The run's grid as titles name it: unfinished when Setlen ran out of
  // memory, and by its rows alone when no storage line told its columns.
  [[nodiscard]] std::string grid_named(const Run& run) const;
  [[nodiscard]] std::string lines(LineNumber first, LineNumber last) const;
  [[nodiscard]] std::string step_range(std::int64_t first, std::int64_t last) const;

  // The top of the picture.
  [[nodiscard]] std::string text_title(const std::string& grid) const;
  [[nodiscard]] std::string text_key(std::size_t address_digits) const;
  [[nodiscard]] std::string svg_title(const std::string& grid) const;
  [[nodiscard]] std::string svg_heading(const std::string& grid) const;
  [[nodiscard]] std::string svg_key() const;
  [[nodiscard]] std::string stop_first(LineNumber line, const std::string& grid) const;
  [[nodiscard]] std::string stop_second() const;
  // The note of a run that ran out of memory in Setlen after line `line`.
  [[nodiscard]] std::string failed_first(LineNumber line, std::int64_t row) const;
  [[nodiscard]] std::string failed_second() const;
  [[nodiscard]] std::string stack() const;
  [[nodiscard]] std::string heap() const;
  // What the SVG says of the run for a reader who cannot see it.
  [[nodiscard]] std::string description(const Run& run) const;

  // The objects and their fields.
  [[nodiscard]] static std::string grid_title(Address grid);
  [[nodiscard]] std::string grid_subtitle(std::uint64_t size, std::uint64_t padding) const;
  [[nodiscard]] std::string object_subtitle(std::uint64_t size, std::uint64_t padding) const;
  [[nodiscard]] std::string object_size(std::uint64_t size) const;
  [[nodiscard]] std::string pointer_field(std::string_view name,
                                          std::optional<Address> value) const;
  [[nodiscard]] static std::string int_field(std::string_view name, std::int64_t value);
  [[nodiscard]] static std::string null_pointer_field(std::string_view name);
  [[nodiscard]] std::string padding_field(std::uint64_t bytes) const;
  [[nodiscard]] std::string no_padding() const;
  [[nodiscard]] std::string row_array_title(Address row_array) const;
  [[nodiscard]] std::string row_array_subtitle(std::int64_t rows, std::uint64_t size) const;
  // With fewer than 2 rows the second row address that lines `line` and the
  // next print names no row.
  [[nodiscard]] std::string header_past_end(std::int64_t rows, Address first, Address second,
                                            LineNumber line) const;
  [[nodiscard]] std::string no_row_objects() const;
  [[nodiscard]] static std::string row_title(std::int64_t index, Address object);
  [[nodiscard]] std::string rows_left_out(std::int64_t first, std::int64_t last,
                                          std::int64_t count) const;
  [[nodiscard]] std::string blocks_left_out(std::int64_t first, std::int64_t last,
                                            std::int64_t count) const;
  // The same where rows without a block are among them, from row `failed` on.
  [[nodiscard]] std::string blocks_left_out_failed(std::int64_t first, std::int64_t last,
                                                   std::int64_t failed) const;
  // What a row whose Setlen failed, or never ran, has where its block would be.
  [[nodiscard]] std::string no_block(std::int64_t row, std::int64_t failed) const;
  [[nodiscard]] std::string block_title(std::int64_t row, Address block, std::int64_t ints,
                                        std::uint64_t bytes) const;
  [[nodiscard]] std::string zero_length_block() const;
  [[nodiscard]] std::string elements_left_out(std::int64_t count) const;
  [[nodiscard]] std::string next_block_after(std::uint64_t distance, std::uint64_t int_bytes) const;
  // In glibc's chunks: the block's ints, its chunk's spare bytes, the next one's size word.
  [[nodiscard]] std::string next_block_in_chunks(std::uint64_t distance, std::uint64_t int_bytes,
                                                 std::uint64_t word) const;
  [[nodiscard]] std::string next_block_before(std::uint64_t distance) const;
  // What C++ and the allocator keep before an allocation: new[]'s count before
  // the row array; glibc's size word before it and before each block (with
  // the word that names it in the SVG's cell).
  [[nodiscard]] std::string array_count_field(std::int64_t count) const;
  [[nodiscard]] std::string size_word_field(std::uint64_t value) const;
  [[nodiscard]] std::string block_size_word(std::uint64_t value) const;
  [[nodiscard]] std::string size_word_cell() const;

  // The order of making, using and destroying.
  [[nodiscard]] std::string made_heading() const;
  [[nodiscard]] std::string used_heading() const;
  [[nodiscard]] std::string destroyed_heading() const;
  [[nodiscard]] std::string destroyed_nothing(LineNumber stop) const;
  [[nodiscard]] std::string unwound_heading() const;
  [[nodiscard]] std::string used_nothing() const;
  [[nodiscard]] std::string grid_made() const;
  [[nodiscard]] std::string grid_begun() const;
  // Made with the grid's members, before the lines that show it.
  [[nodiscard]] std::string row_array_made(std::int64_t rows, LineNumber shown_first,
                                           LineNumber shown_last) const;
  [[nodiscard]] std::string block_made(std::int64_t row, std::int64_t ints) const;
  [[nodiscard]] std::string blocks_made_left_out(std::int64_t first, std::int64_t last,
                                                 std::int64_t count) const;
  // Setlen ran out of memory for row `row`, after line `line`.
  [[nodiscard]] std::string block_failed(std::int64_t row) const;
  [[nodiscard]] std::string after_the_line(LineNumber line) const;
  [[nodiscard]] std::string cells_filled(std::int64_t cells) const;
  [[nodiscard]] std::string read_back(std::int64_t value) const;
  [[nodiscard]] std::string no_cell_to_read(const std::string& grid) const;
  [[nodiscard]] std::string grid_destroyed() const;
  [[nodiscard]] std::string row_destroyed(std::int64_t row) const;
  [[nodiscard]] std::string row_without_block_destroyed(std::int64_t row) const;
  [[nodiscard]] std::string rows_destroyed_left_out(std::int64_t from, std::int64_t down_to,
                                                    std::int64_t count) const;
  // The same for rows of a failed construction, rows from `with_blocks` down having a block.
  [[nodiscard]] std::string rows_unwound_left_out(std::int64_t from, std::int64_t down_to,
                                                  std::int64_t count,
                                                  std::int64_t with_blocks) const;
  [[nodiscard]] std::string row_array_released() const;
  [[nodiscard]] std::string destruction_rule() const;
  [[nodiscard]] std::string grid_never_destroyed() const;
  [[nodiscard]] std::string ended_out_of_memory() const;

  // Time: an object's life as drawn, the line after which a drawing shows the
  // run, and what each line did.
  // "lines 4 to 20" once destroyed; before, "from line 4", with ", never
  // destroyed" once the run has ended without destroying it.
  [[nodiscard]] std::string life(LineNumber made, std::optional<LineNumber> destroyed,
                                 bool ended) const;
  // "from line 1, never finished": the life of an object whose constructor failed.
  [[nodiscard]] std::string unfinished_life(LineNumber made) const;
  // The word after a part's title in a drawing of one moment, when it is
  // destroyed or being destroyed then; empty for a live one. And their key.
  [[nodiscard]] std::string state_mark(State state) const;
  [[nodiscard]] std::string state_marks_key() const;
  [[nodiscard]] std::string state_marks_key_unfinished() const;
  // A part's caption with its life after it, in brackets.
  [[nodiscard]] static std::string with_life(const std::string& caption, const std::string& life);
  [[nodiscard]] std::string after_line(LineNumber line, LineNumber last) const;
  [[nodiscard]] std::string step(const Run& run, LineNumber line) const;
  // The sentence of a step of lines left out, and its text in the transcript,
  // whose number already gives the lines.
  [[nodiscard]] std::string left_out_step(const Steps& step) const;
  [[nodiscard]] std::string left_out_lines(const Steps& step) const;
  // The key to cells not yet written: "(0)" in the text form, an italic 0 in SVG.
  [[nodiscard]] std::string not_yet_written_text() const;
  [[nodiscard]] std::string not_yet_written_svg() const;
  // The same key for a grid never finished, whose cells no line ever writes.
  [[nodiscard]] std::string never_written_text() const;
  [[nodiscard]] std::string never_written_svg() const;

  // The step-through page's own words.
  [[nodiscard]] std::string page_title(const std::string& grid) const;
  [[nodiscard]] std::string transcript_heading() const;
  [[nodiscard]] std::string first_step() const;
  [[nodiscard]] std::string previous_step() const;
  [[nodiscard]] std::string next_step() const;
  [[nodiscard]] std::string last_step() const;
  [[nodiscard]] std::string step_slider() const;
  [[nodiscard]] std::string step_counter() const;  // {step} and {steps} stand for the numbers
  // An index typed on the page or given to --index: what the checks and the
  // run make of it at a moment, or why C++ would not take it.
  [[nodiscard]] std::string probe_label() const;
  [[nodiscard]] std::string probe_button() const;
  [[nodiscard]] std::string probe_answer(const Probe& probe, const Run& run) const;
  [[nodiscard]] std::string index_refused(const TypedIndex& typed) const;
  // Every template those two fill in, by the name the page's script looks it
  // up by (probe_verdict_name, landing_kind_name, index_refusal_name and the
  // pieces "addresses", "partly", "then", "bytes", "bytes-large",
  // "likely-buffer", "owner-grid", "owner-row-array", "owner-block",
  // "below-zero", "past-top", "not-carried", "row-not-carried"), with {name}
  // for each field, which the page fills in from the same numbers as
  // probe_answer does.
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> probe_templates() const;

  // The text form's notes on its own width.
  [[nodiscard]] std::string stacked(std::size_t width) const;
  [[nodiscard]] std::string row_array_below() const;
  [[nodiscard]] std::string block_below(std::int64_t row) const;
  [[nodiscard]] std::string lines_cut(std::size_t width, std::size_t whole) const;

  // Where an index that the checks refuse would land in this run, unchecked:
  // one clause for each stretch of a row's indices, arr[len] and arr[-1], and
  // what the checks do with all of them.
  [[nodiscard]] std::string landing_heading() const;
  [[nodiscard]] std::string row_landing(std::int64_t row, const Landing& landing,
                                        const Run& run) const;
  // The same for the first index alone, in as few words as will do.
  [[nodiscard]] std::string row_landing_briefly(std::int64_t row, const Landing& landing) const;
  [[nodiscard]] std::string grid_landing(const Landing& landing, const Run& run) const;
  [[nodiscard]] std::string row_landings_below() const;
  [[nodiscard]] std::string landings_left_out(std::int64_t count) const;
  [[nodiscard]] std::string landing_rule() const;
  // What stands between two notes on one line: "; " in English.
  [[nodiscard]] std::string note_separator() const;

  // The code beside the run: where a line was written ("Array1D::Setlen",
  // "src/arrays.h:152"), the page's code pane and its zoom controls.
  // The function whose statement wrote a line, and the one that called it (none for main).
  [[nodiscard]] std::string written_by(const std::string& function, const std::string& where,
                                       const std::string& caller) const;
  [[nodiscard]] std::string code_heading() const;
  [[nodiscard]] std::string calls_label() const;
  [[nodiscard]] std::string released_by(const std::string& member) const;
  // Where the std::bad_alloc that unwinds a grid's constructor came from.
  [[nodiscard]] std::string thrown_by(const std::string& function, std::int64_t row) const;
  [[nodiscard]] std::string zoom_in() const;
  [[nodiscard]] std::string zoom_out() const;
  [[nodiscard]] std::string zoom_fit() const;
  [[nodiscard]] std::string legend_heading() const;

  // A learner's questions, answered from the run's own numbers.
  [[nodiscard]] std::string questions_heading() const;
  [[nodiscard]] std::string why_row_size(std::uint64_t row_size) const;
  [[nodiscard]] std::string row_size_answer(std::uint64_t pointer, std::uint64_t padding,
                                            Address second_row) const;
  [[nodiscard]] std::string why_bytes_between(std::uint64_t bytes) const;
  [[nodiscard]] std::string bytes_between_answer(std::uint64_t distance, std::uint64_t int_bytes,
                                                 std::uint64_t alignment) const;
  [[nodiscard]] std::string glibc_chunk_answer(std::uint64_t chunk, std::uint64_t word,
                                               std::uint64_t int_bytes) const;
  [[nodiscard]] std::string what_unchecked_does(std::int64_t len) const;
  // From the landings past row 0's end, arr[0][len] first.
  [[nodiscard]] std::string unchecked_answer(const std::vector<Landing>& past_end) const;
  [[nodiscard]] std::string why_count(std::int64_t count) const;
  [[nodiscard]] std::string count_answer(std::int64_t count, std::uint64_t word,
                                         std::uint64_t bytes, Address row_array) const;

  // Two runs compared, A's and B's, each named by where it was read from:
  // the headings, the sentence on their shapes, and what each of them says
  // of the parts the comparison names. A source is a path as given, or the
  // words for standard input.
  [[nodiscard]] std::string standard_input_name() const;
  [[nodiscard]] std::string compare_title(const std::string& a, const std::string& b) const;
  [[nodiscard]] std::string compare_heading() const;
  [[nodiscard]] std::string compare_side(const std::string& name, const std::string& grid,
                                         const std::string& source) const;
  [[nodiscard]] std::string compare_page_title() const;
  [[nodiscard]] std::string compare_stacked(std::size_t width, std::size_t whole) const;
  // What line `a` of run A and line `b` of run B did, when the two did the
  // same; empty when they did not.
  [[nodiscard]] std::string compare_step(const Run& run_a, LineNumber a, const Run& run_b,
                                         LineNumber b) const;
  [[nodiscard]] std::string differences_heading() const;
  [[nodiscard]] std::string same_shape(const std::string& grid) const;
  // The runs share rows 0 to rows - 1, of elements 0 to cols - 1.
  [[nodiscard]] std::string other_shapes(const std::string& a, const std::string& b,
                                         std::int64_t rows, std::int64_t cols) const;
  [[nodiscard]] std::string both_runs(const std::string& what) const;
  [[nodiscard]] std::string row_objects_topic() const;
  [[nodiscard]] std::string row_object_parts(std::uint64_t size, std::uint64_t pointer,
                                             std::uint64_t padding) const;
  [[nodiscard]] std::string pointers_halve(std::uint64_t pointer) const;
  [[nodiscard]] std::string between_blocks_topic() const;
  // Row `row`'s block and the next row's: how far the next one starts, after
  // it or before it (lower), and what lies between them, `between` (empty
  // when the two touch).
  [[nodiscard]] std::string next_block_apart(std::int64_t row, bool lower, std::uint64_t distance,
                                             std::uint64_t int_bytes,
                                             const std::string& between) const;
  [[nodiscard]] std::string between_allocator(std::uint64_t bytes) const;
  [[nodiscard]] std::string between_unshown(std::uint64_t bytes) const;
  // Bytes that hold other objects of the run: the row array, arr, other rows' blocks.
  [[nodiscard]] std::string between_objects(std::uint64_t bytes, bool row_array, bool grid,
                                            bool blocks) const;
  // After the first pair of blocks, whether every next pair lies alike.
  [[nodiscard]] std::string pairs_alike(const std::string& first, bool alike) const;
  [[nodiscard]] std::string fewer_than_two_blocks() const;
  [[nodiscard]] std::string no_block_addresses() const;
  [[nodiscard]] std::string past_row_topic(std::int64_t row) const;
  [[nodiscard]] std::string block_order_topic() const;
  [[nodiscard]] std::string blocks_in_order() const;
  [[nodiscard]] std::string blocks_in_reverse() const;
  [[nodiscard]] std::string blocks_out_of_order(std::int64_t first_out) const;

  // The folder of every step's picture: its index's title and words.
  [[nodiscard]] std::string steps_title(const std::string& grid) const;
  [[nodiscard]] std::string steps_intro() const;
  [[nodiscard]] std::string steps_left_out() const;

  // Predicting the next step: the page's controls, and the templates it fills
  // in itself (name, template: right, wrong, skipped, score, missed, first-missed,
  // all-right, choose-first), plain fields only.
  [[nodiscard]] std::string predict_toggle() const;
  [[nodiscard]] std::string predict_heading() const;
  [[nodiscard]] std::string predict_check() const;
  [[nodiscard]] std::string predict_skip() const;
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> predict_templates() const;
  // A kind of step as the score names what was missed, and its question; row
  // for Setlen's.
  [[nodiscard]] std::string predict_kind(PredictKind kind) const;
  [[nodiscard]] std::string predict_prompt(PredictKind kind, std::int64_t row) const;
  // The choices' words.
  [[nodiscard]] std::string predict_grid() const;
  [[nodiscard]] std::string predict_row_array() const;
  [[nodiscard]] std::string predict_block(std::int64_t row) const;
  [[nodiscard]] std::string predict_row(std::int64_t row) const;
  [[nodiscard]] std::string predict_fields(const std::string& arr1, const std::string& len) const;
  [[nodiscard]] std::string predict_holding(std::int64_t row, std::int64_t element,
                                            std::int64_t value) const;
  [[nodiscard]] static std::string predict_element(std::int64_t row, std::int64_t element);
  // What the line after the rule may be when arr[1][1] is out of range: the
  // stop first, then two lines an unchecked grid would print.
  [[nodiscard]] std::vector<std::string> predict_stop_choices() const;
  // The paper form: the question before line `line`, and its answer after it.
  [[nodiscard]] std::string predict_question(LineNumber line, const std::string& prompt) const;
  [[nodiscard]] std::string predict_answer(const std::string& letter, const std::string& answer,
                                           const std::string& sentence) const;
  [[nodiscard]] std::string predict_none(LineNumber line) const;

 private:
  // What line `line` did, as the step of that line words it after its number.
  [[nodiscard]] std::string what_line_did(const Run& run, LineNumber line) const;

  Language language_;
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_CAPTIONS_H
