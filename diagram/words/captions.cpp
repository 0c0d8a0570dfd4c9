// Every caption is a row of the catalogue (catalogue.cpp), in English and in
// Korean; each function here picks its row and fills in its fields. Which row
// a caption takes depends on the run alone, never on the language.

#include "captions.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "address.h"
#include "catalogue.h"
#include "counted.h"
#include "demo_literals.h"
#include "particle.h"

namespace diagram {

namespace {

using C = Caption;

// A caption in a language, its fields filled in.
std::string say(Language language, Caption id, std::initializer_list<FieldText> fields = {}) {
  // The language chooses only the template; ids and fields are handed over alike for both
  // languages. A caller may pass one set of fields for several templates, as what_line_did does
  // with the six it gives for whatever happened on a line, so a field's name must mean the same in
  // each template that uses it.
  return filled(template_of(id, language), fields);
}

// A template whose fields the page fills in itself: plain {name}s only, so
// that the page and --index fill in the same text the same way.
std::string unfilled(Language language, Caption id) {
  // The pattern goes out with its {name}s still in place. The check comes before the copy, so a
  // template that asks for a count or a particle stops with a logic_error here rather than
  // reaching the page, which could not fill it in.
  const std::string_view pattern = template_of(id, language);
  if (!plain_fields_only(pattern)) {
    throw std::logic_error("a template the page fills in names a count or a particle: " +
                           std::string(pattern));
  }
  return std::string(pattern);
}

// How a caption names a Korean word of the transcript. Built differently in
// each language: the English gives the word's meaning beside it, which the
// Korean has no need of.
std::string word_named(const KoreanWord& word, Language language) {
  // In Korean the word stands alone; in English the result is the same word, then a comma and the
  // meaning in double quotes. The word itself is UTF-8 in both, whatever code page the transcript
  // was in.
  const std::string utf8(word.utf8);
  return language == Language::kKorean ? utf8 : utf8 + ", \"" + std::string(word.meaning) + "\"";
}

// Names an int as the C++ code would, so the text is the same in every language and needs no
// catalogue row. Row 1 and index 4 give "arr[1][4]"; a negative index is written as it is,
// "arr[1][-1]".
std::string element(std::int64_t row, std::int64_t index) {
  return "arr[" + std::to_string(row) + "][" + std::to_string(index) + "]";
}

// Joins two names into a range, or gives the one name when both are equal. The comparison is on
// the finished texts, so a landing of a single index reads "arr[0][3]" and not as a range from
// itself to itself.
std::string span(Language language, const std::string& first, const std::string& last) {
  return first == last ? first : say(language, C::kSpan, {{"first", first}, {"last", last}});
}

// The indices of a row that a landing covers, first to last.
std::string indices(Language language, std::int64_t row, const Landing& landing) {
  // The row is the one being indexed, not the one reached: landing.first and landing.last count
  // from the start of that row's block, while landing.row and landing.element tell where they end
  // up.
  return span(language, element(row, landing.first), element(row, landing.last));
}

// A stretch of bytes counted as ints: "(4 ints)", "(4 ints and 2 bytes)".
std::string as_ints(Language language, std::uint64_t bytes) {
  // Whole ints first, then what is left over. With 4-byte ints, 18 bytes give 4 ints and a rest of
  // 2, and 16 bytes give 4 ints and no rest, which takes the shorter template. Fewer bytes than
  // one int give 0 ints and a rest.
  const std::uint64_t ints = bytes / kIntSize;
  const std::uint64_t rest = bytes % kIntSize;
  return rest == 0 ? say(language, C::kAsInts, {{"ints", ints}})
                   : say(language, C::kAsIntsAndBytes, {{"ints", ints}, {"rest", rest}});
}

// The field of a row object that holds the int at offset: code names as
// they are, the padding in the caption's language.
std::string field_at(Language language, std::uint64_t offset, std::uint64_t pointer_size) {
  // The pointer comes first in the row object, then len, then padding. With 8-byte pointers,
  // offsets 0 and 4 both fall in arr1, 8 is len and 12 is padding.
  if (offset < pointer_size) {
    return "arr1";
  }
  // An equality is enough because the offset is that of an int's first byte, and row_object_clause
  // asks only after it has dealt with landings that straddle. An offset part of the way into len
  // would otherwise be called padding.
  if (offset == pointer_size) {
    return "len";
  }
  return say(language, C::kPadding);
}

// Indices that reach another row's block.
std::string elements_clause(Language language, std::int64_t row, const Landing& landing) {
  // The element of the other row that the first index reaches. The clause pairs the indices as
  // written from this row with the names the same ints have in the row that owns them.
  const std::string target = element(landing.row, landing.element);
  // When an index covers parts of two ints there is no one-to-one pairing to state, so only the
  // first index and the element it touches are named.
  if (landing.straddles) {
    return say(language, C::kStraddlesElement,
               {{"first", element(row, landing.first)}, {"target", target}, {"row", landing.row}});
  }
  // Indices and targets advance together, one int at a time, so the last target lies as far beyond
  // the first as the last index does. Indices 8 to 10 that start at element 0 of the other row end
  // at element 0 + 10 - 8 = 2.
  const std::string last_target =
      element(landing.row, landing.element + landing.last - landing.first);
  return say(language, C::kIsElements,
             {{"these", indices(language, row, landing)},
              {"targets", span(language, target, last_target)}});
}

// An index that reaches a row object in the row array.
std::string row_object_clause(Language language, std::int64_t row, const Landing& landing,
                              std::uint64_t pointer_size) {
  const std::string object = "[" + std::to_string(landing.row) + "]";
  // A straddling access has no single field to name, so this case returns before field_at is asked
  // for one.
  if (landing.straddles) {
    return say(language, C::kStraddlesRowObject,
               {{"first", element(row, landing.first)}, {"object", object}});
  }
  // The bytes of the row object that one int covers, both ends included: with 4-byte ints, offset
  // 8 gives "+8" to "+11", hence the - 1.
  const std::string bytes = say(language, C::kSpan,
                                {{"first", "+" + std::to_string(landing.offset)},
                                 {"last", "+" + std::to_string(landing.offset + kIntSize - 1)}});
  return say(language, C::kIsRowObjectBytes,
             {{"these", indices(language, row, landing)},
              {"bytes", bytes},
              {"object", object},
              {"field", field_at(language, landing.offset, pointer_size)}});
}

// The object a place belongs to or borders on, by name.
std::string owner_name(Language language, const Owner& owner) {
  // Every kind is listed and there is no default, so a compiler that checks switches over enums
  // can point out a kind added later. kNothing leaves the switch and yields an empty name.
  switch (owner.kind) {
    case OwnerKind::kGrid:
      return say(language, C::kOwnerGrid);
    case OwnerKind::kRowArray:
      return say(language, C::kOwnerRowArray);
    case OwnerKind::kBlock:
      return say(language, C::kOwnerBlock, {{"row", owner.row}});
    case OwnerKind::kNothing:
      break;
  }
  return {};
}

// A count of bytes, with its size in a binary unit when it is large.
std::string bytes_named(Language language, std::uint64_t bytes) {
  // binary_amount decides whether the count is large enough for a unit: an empty text means it is
  // not, and the plain template is used. Otherwise the exact count is still passed beside the
  // rounded size.
  const std::string amount = binary_amount(bytes);
  return amount.empty() ? say(language, C::kBytesPlain, {{"bytes", bytes}})
                        : say(language, C::kBytesLarge, {{"bytes", bytes}, {"amount", amount}});
}

// What lies at a place that is not a run's element or row object, whatever
// reaches it: a note's indices, the index field and --index alike (the page
// fills in the same templates from the same numbers).
std::string place_words(Language language, const Place& place, const Run& run) {
  // Elements and row objects fall to the default and read as unknown, so callers must word those
  // themselves. found_at does it before coming here; row_landing calls this first for every kind
  // and then ignores the result where it has a clause of its own.
  switch (place.kind) {
    case LandingKind::kGrid:
      return say(language, C::kLandsGrid);
    case LandingKind::kArrayCount:
      return say(language, C::kLandsArrayCount, {{"count", place.value}});
    // The size word is written with "0x" in front because it is a value; addresses in these
    // captions are written in bare hex digits. The owner's name is put together first and goes in
    // as an ordinary field.
    case LandingKind::kSizeWord:
      return say(language, C::kLandsSizeWord,
                 {{"whose", owner_name(language, place.of)},
                  {"value", "0x" + hex(place.value)},
                  {"chunk", place.chunk}});
    case LandingKind::kRounding:
      return say(language, C::kLandsRounding,
                 {{"whose", owner_name(language, place.of)},
                  {"bytes", place.bytes()},
                  {"chunk", place.chunk}});
    case LandingKind::kAllocatorBytes:
      return say(language, C::kLandsAllocatorBytes, {{"bytes", place.bytes()}});
    case LandingKind::kUnshownBytes: {
      // Worded first on its own, since the likely-buffer template does not replace this text but
      // wraps it, adding the line on which the grid was reported.
      const std::string what = say(language, C::kLandsUnshownBytes,
                                   {{"size", bytes_named(language, place.bytes())},
                                    {"below", owner_name(language, place.below)},
                                    {"above", owner_name(language, place.above)}});
      return place.likely_buffer
                 ? say(language, C::kLikelyBuffer, {{"what", what}, {"line", run.grid_line}})
                 : what;
    }
    default:
      return say(language, C::kLandsUnknown);
  }
}

// What an access from `address` finds at `place`, known or not at the moment.
std::string found_at(Language language, const Place& place, Address address, bool known,
                     const Run& run) {
  // Whether the place is known is settled first: nothing about its kind, row or offset may show
  // through for a moment when the run had not yet told it.
  if (!known) {
    return say(language, C::kLandsUnknown);
  }
  // An access can begin below the place it reaches and only run into it. Counting from the later
  // of the two keeps the subtractions below from going under zero: an access at 0x0ffe into a
  // place that starts at 0x1000 counts as offset 0.
  const Address at = std::max(address, place.first);
  // The element is the number of whole ints from the start of the block, so a position inside an
  // int names that int: with 4-byte ints, 10 bytes in is element 2.
  if (place.kind == LandingKind::kElements) {
    return say(language, C::kProbeLandsOnElement,
               {{"j", place.row}, {"q", (at - place.first) / kIntSize}});
  }
  // The row array is one place holding all the row objects, so the quotient by the row size is the
  // row and the remainder the byte within its object. With 16-byte objects, 40 bytes in is byte 8
  // of row 2.
  if (place.kind == LandingKind::kRowObject) {
    return say(
        language, C::kProbeLandsOnRowObject,
        {{"r", (at - place.first) / run.row_size}, {"offset", (at - place.first) % run.row_size}});
  }
  return place_words(language, place, run);
}

// What an access reaches, partly or not, and what it runs on into.
std::string reach_words(Language language, const Reach& reach, Address address, bool known,
                        bool then_known, const Run& run) {
  // The text is built from the inside out: the place, then "partly" around it, then what follows.
  // Doing it in this order makes "partly" apply to the first place alone and not to the one the
  // access runs on into.
  std::string what = found_at(language, reach.place, address, known, run);
  if (reach.partly) {
    what = say(language, C::kBriefPartly, {{"what", what}});
  }
  // The second place is entered at its first byte, so its own start is passed as the address. It
  // has its own known flag because the two places may become known on different lines.
  if (reach.then) {
    what = say(language, C::kThen,
               {{"what", what},
                {"then", found_at(language, *reach.then, reach.then->first, then_known, run)}});
  }
  return what;
}

// Where an access at `address` lies, and what it reaches there.
std::string at_address(Language language, const Reach& reach, Address address, bool known,
                       bool then_known, const Run& run) {
  return say(language, C::kProbeAddresses,
             {{"address", hex(address)},
              {"what", reach_words(language, reach, address, known, then_known, run)}});
}

// What happened on a line, as the step of that line tells it.
Caption what_happened(const Run& run, const LineEvent& e) {
  // Picks the catalogue row only; what_line_did fills in the fields. Where the wording turns on a
  // count of none, one or more, the choice is made here from the run, so both languages take the
  // same case.
  switch (e.what) {
    case Happening::kGridMade:
      return C::kDidMakeGrid;
    case Happening::kRowArrayMade:
      return run.rows == 0   ? C::kDidMakeRowArrayEmpty
             : run.rows == 1 ? C::kDidMakeRowArrayOne
                             : C::kDidMakeRowArray;
    case Happening::kRowArrayShownAgain:
      return C::kDidShowRowArrayAgain;
    case Happening::kBlockMade:
      return run.cols == 0   ? C::kDidMakeZeroBlock
             : run.cols == 1 ? C::kDidMakeBlockOne
                             : C::kDidMakeBlock;
    case Happening::kCellStored:
      return C::kDidStoreCell;
    case Happening::kRuleAfterCells:
      return C::kDidRuleAfterCells;
    case Happening::kReadByPrintf:
      return C::kDidReadByPrintf;
    case Happening::kReadByCout:
      return C::kDidReadByCout;
    case Happening::kRuleAfterReadBack:
      return C::kDidRuleAfterReadBack;
    case Happening::kStopped:
      // The read-back of cell (1, 1): with fewer than 2 rows the grid refuses row 1.
      return run.rows < 2 ? C::kDidStop : C::kDidStopInRow;
    case Happening::kGridDestroyed:
      return C::kDidDestroyGrid;
    case Happening::kRowUnwound:
      // Rows below rows_with_blocks() had got their block before the failure, the rest had not.
      // With 3 such rows, unwinding row 2 releases a block and unwinding row 3 has none to
      // release.
      return e.row < run.rows_with_blocks() ? C::kDidUnwindRow : C::kDidUnwindRowWithoutBlock;
    // Shares the return after the switch, which also gives the function a value on every path.
    case Happening::kRowDestroyed:
      break;
  }
  return C::kDidDestroyRow;
}

}  // namespace

std::string Captions::usage(std::size_t narrowest_width) const {
  return say(language_, C::kUsage, {{"narrowest", narrowest_width}});
}

std::string Captions::grid_named(std::int64_t rows, std::int64_t cols) const {
  // With no rows the number of columns is left out altogether: cols is not looked at, so grids of
  // 0 rows are named alike whatever it holds.
  if (rows == 0) {
    return say(language_, C::kGridOfNoRows);
  }
  return say(language_, C::kGrid, {{"rows", rows}, {"cols", cols}});
}

std::string Captions::grid_named(const Run& run) const {
  // Only a failed run is named as unfinished. Its columns may never have been told, so
  // columns_known() must be asked before cols is used; without them the name gives the rows alone.
  if (!run.failed) {
    return grid_named(run.rows, run.cols);
  }
  return run.columns_known()
             ? say(language_, C::kGridUnfinished, {{"rows", run.rows}, {"cols", run.cols}})
             : say(language_, C::kGridUnfinishedOfRows, {{"rows", run.rows}});
}

std::string Captions::lines(LineNumber first, LineNumber last) const {
  // One line takes the singular template. Callers can pass any inclusive range without testing for
  // this themselves, as left_out_step does.
  if (first == last) {
    return say(language_, C::kLine, {{"line", first}});
  }
  return say(language_, C::kLines, {{"first", first}, {"last", last}});
}

std::string Captions::step_range(std::int64_t first, std::int64_t last) const {
  return say(language_, C::kSpan, {{"first", first}, {"last", last}});
}

std::string Captions::text_title(const std::string& grid) const {
  return say(language_, C::kTextTitle, {{"grid", grid}});
}

std::string Captions::text_key(std::size_t address_digits) const {
  return say(language_, C::kTextKey, {{"digits", address_digits}});
}

std::string Captions::svg_title(const std::string& grid) const {
  return say(language_, C::kSvgTitle, {{"grid", grid}});
}

std::string Captions::svg_heading(const std::string& grid) const {
  return say(language_, C::kSvgHeading, {{"grid", grid}});
}

std::string Captions::svg_key() const { return say(language_, C::kSvgKey); }

std::string Captions::stop_first(LineNumber line, const std::string& grid) const {
  return say(language_, C::kStopFirst, {{"line", line}, {"grid", grid}});
}

std::string Captions::stop_second() const { return say(language_, C::kStopSecond); }

std::string Captions::failed_first(LineNumber line, std::int64_t row) const {
  return say(language_, C::kFailedFirst, {{"line", line}, {"row", row}});
}

std::string Captions::failed_second() const { return say(language_, C::kFailedSecond); }
std::string Captions::stack() const { return say(language_, C::kStack); }
std::string Captions::heap() const { return say(language_, C::kHeap); }

std::string Captions::description(const Run& run) const {
  if (run.failed) {
    // The sentence tells of the grid that was asked for, so it uses the name by rows and columns
    // and not grid_named(run), which would call the grid unfinished. If the columns are unknown,
    // the rows stand in for the whole name.
    const std::string planned = run.columns_known()
                                    ? grid_named(run.rows, run.cols)
                                    : say(language_, C::kGridOfRows, {{"rows", run.rows}});
    return say(language_, C::kDescriptionFailed,
               {{"grid", hex(run.grid)},
                {"named", planned},
                {"row_array", hex(run.row_array)},
                {"rows", run.rows},
                {"size", run.row_size}}) +
           " " + failed_first(*unwinding_line(run) - 1, run.failed->row) + " " + failed_second();
  }
  const std::string grid = grid_named(run.rows, run.cols);
  const std::string objects = say(language_, C::kDescription,
                                  {{"grid", hex(run.grid)},
                                   {"named", grid},
                                   {"row_array", hex(run.row_array)},
                                   {"rows", run.rows},
                                   {"size", run.row_size},
                                   {"cols", run.cols}});
  // A run that stopped ends with the stop; it must be told apart here, before the closing sentence
  // below, which reads the value that was read back.
  if (run.stop_line) {
    return objects + " " + stop_first(*run.stop_line, grid) + " " + stop_second();
  }
  // Reached only by a run that neither failed nor stopped. It dereferences run.read_back, so such
  // a run must carry the value.
  return objects + " " +
         say(language_, C::kDescriptionEnd,
             {{"cells", run.cells()}, {"value", run.read_back->value}});
}

// Made of code names and hex digits only, so it is the same in each language and needs no
// catalogue row. The field and row titles below that do without language_ work the same way.
std::string Captions::grid_title(Address grid) { return "arr: Array2D @" + hex(grid); }

std::string Captions::grid_subtitle(std::uint64_t size, std::uint64_t padding) const {
  return say(language_, C::kGridSubtitle, {{"object", object_subtitle(size, padding)}});
}

std::string Captions::object_subtitle(std::uint64_t size, std::uint64_t padding) const {
  // The template has one slot for the padding, comma included, so that an object without padding
  // leaves no stray comma behind: the field is either empty or ", " and the word.
  const std::string padded = padding == 0 ? "" : ", " + say(language_, C::kPadding);
  return say(language_, C::kObjectSubtitle, {{"size", size}, {"padding", padded}});
}

std::string Captions::object_size(std::uint64_t size) const {
  return say(language_, C::kObjectSize, {{"size", size}});
}

std::string Captions::pointer_field(std::string_view name, std::optional<Address> value) const {
  // No value means the transcript did not show the pointer, which is different from a null one;
  // null_pointer_field words that case.
  if (!value) {
    return say(language_, C::kPointerNotShown, {{"name", std::string(name)}});
  }
  return std::string(name) + " = " + hex(*value);
}

std::string Captions::int_field(std::string_view name, std::int64_t value) {
  return std::string(name) + " = " + std::to_string(value);
}

std::string Captions::null_pointer_field(std::string_view name) {
  return std::string(name) + " = nullptr";
}

std::string Captions::padding_field(std::uint64_t bytes) const {
  return say(language_, C::kPaddingField, {{"bytes", bytes}});
}

std::string Captions::no_padding() const { return say(language_, C::kNoPadding); }

std::string Captions::row_array_title(Address row_array) const {
  return say(language_, C::kRowArrayTitle, {{"address", hex(row_array)}});
}

std::string Captions::row_array_subtitle(std::int64_t rows, std::uint64_t size) const {
  return say(language_, C::kRowArraySubtitle, {{"rows", rows}, {"size", size}});
}

std::string Captions::header_past_end(std::int64_t rows, Address first, Address second,
                                      LineNumber line) const {
  // The two addresses are shown on this line and again on the next, hence line + 1. With no rows
  // even the first address names no row object, so that case has a template of its own.
  return say(language_, rows == 0 ? C::kHeaderNamesNoRow : C::kHeaderPastEnd,
             {{"first", hex(first)}, {"second", hex(second)}, {"line", line}, {"again", line + 1}});
}

std::string Captions::no_row_objects() const { return say(language_, C::kNoRowObjects); }

std::string Captions::row_title(std::int64_t index, Address object) {
  return "[" + std::to_string(index) + "] @" + hex(object);
}

std::string Captions::rows_left_out(std::int64_t first, std::int64_t last,
                                    std::int64_t count) const {
  return say(language_, C::kRowsLeftOut, {{"first", first}, {"last", last}, {"count", count}});
}

std::string Captions::blocks_left_out(std::int64_t first, std::int64_t last,
                                      std::int64_t count) const {
  return say(language_, C::kBlocksLeftOut, {{"first", first}, {"last", last}, {"count", count}});
}

std::string Captions::block_title(std::int64_t row, Address block, std::int64_t ints,
                                  std::uint64_t bytes) const {
  return say(language_, C::kBlockTitle,
             {{"row", row}, {"address", hex(block)}, {"ints", ints}, {"bytes", bytes}});
}

std::string Captions::blocks_left_out_failed(std::int64_t first, std::int64_t last,
                                             std::int64_t failed) const {
  // A left-out range may lie on either side of the row whose block could not be made. Take failed
  // = 5: a range from 5 or later has no blocks at all, and the captions below are for ranges that
  // start before it.
  if (first >= failed) {
    return say(language_, C::kNoBlocksLeftOut,
               {{"first", first}, {"last", last}, {"failed", failed}});
  }
  // Exactly one block precedes the failure, as with first = 4 and failed = 5, so a single row is
  // named and not a range.
  if (first == failed - 1) {
    return say(language_, C::kBlockLeftOutThenFailed, {{"row", first}, {"failed", failed}});
  }
  // Only the rows before the failed one have blocks, so the range is cut there and last is not
  // used. With first = 2, last = 8 and failed = 5 it names blocks 2 to 4, a count of 3.
  return say(
      language_, C::kBlocksLeftOutThenFailed,
      {{"first", first}, {"last", failed - 1}, {"count", failed - first}, {"failed", failed}});
}

std::string Captions::no_block(std::int64_t row, std::int64_t failed) const {
  // For rows at or after the failure: the failed row was tried and got nothing, while a later one
  // was not tried. Any row other than the failed one is taken to be later, so rows that do have a
  // block must not be passed.
  return say(language_, row == failed ? C::kNoBlockFailed : C::kNoBlockNeverReached);
}

std::string Captions::zero_length_block() const { return say(language_, C::kZeroLengthBlock); }

std::string Captions::elements_left_out(std::int64_t count) const {
  return say(language_, C::kElementsLeftOut, {{"count", count}});
}

std::string Captions::next_block_after(std::uint64_t distance, std::uint64_t int_bytes) const {
  // The distance runs from the start of one block to the start of the next, so the allocator's
  // share is what the ints leave of it: 32 bytes with 12 of ints leaves 20. The distance must be
  // at least int_bytes, since the subtraction is unsigned.
  return say(language_, C::kNextBlockAfter,
             {{"distance", distance}, {"ints", int_bytes}, {"allocator", distance - int_bytes}});
}

std::string Captions::next_block_in_chunks(std::uint64_t distance, std::uint64_t int_bytes,
                                           std::uint64_t word) const {
  // Splits the same distance three ways, with the size word counted apart from the spare bytes: 32
  // bytes with 12 of ints and a word of 8 leaves 12 spare. The caller must know that the ints and
  // the word fit in the distance.
  return say(language_, C::kNextBlockGlibc,
             {{"distance", distance},
              {"ints", int_bytes},
              {"spare", distance - int_bytes - word},
              {"word", word}});
}

std::string Captions::array_count_field(std::int64_t count) const {
  return say(language_, C::kArrayCountField, {{"count", count}});
}

std::string Captions::size_word_field(std::uint64_t value) const {
  return say(language_, C::kSizeWordField, {{"value", "0x" + hex(value)}});
}

std::string Captions::block_size_word(std::uint64_t value) const {
  return say(language_, C::kBlockSizeWord, {{"value", "0x" + hex(value)}});
}

std::string Captions::size_word_cell() const { return say(language_, C::kSizeWordCell); }

// Only the distance is given here: when the next block lies lower, the gap after this row's ints
// is not part of it and cannot be split as in the two captions above.
std::string Captions::next_block_before(std::uint64_t distance) const {
  return say(language_, C::kNextBlockBefore, {{"distance", distance}});
}

std::string Captions::made_heading() const {
  return say(language_, C::kMadeHeading, {{"word", word_named(kConstructor, language_)}});
}

std::string Captions::used_heading() const { return say(language_, C::kUsedHeading); }

std::string Captions::destroyed_heading() const {
  return say(language_, C::kDestroyedHeading, {{"word", word_named(kDestructor, language_)}});
}

std::string Captions::destroyed_nothing(LineNumber stop) const {
  return say(language_, C::kDestroyedNothing,
             {{"word", word_named(kDestructor, language_)}, {"line", stop}});
}

std::string Captions::unwound_heading() const {
  return say(language_, C::kUnwoundHeading, {{"word", word_named(kDestructor, language_)}});
}

std::string Captions::used_nothing() const { return say(language_, C::kUsedNothing); }

std::string Captions::grid_made() const { return say(language_, C::kGridMade); }
std::string Captions::grid_begun() const { return say(language_, C::kGridBegun); }

std::string Captions::row_array_made(std::int64_t rows, LineNumber shown_first,
                                     LineNumber shown_last) const {
  const auto first = static_cast<std::int64_t>(shown_first);
  const auto last = static_cast<std::int64_t>(shown_last);
  // None, one and more rows each have a template. The line numbers are passed in all three, since
  // the address is shown on those lines whatever the number of rows.
  if (rows == 0) {
    return say(language_, C::kRowArrayMadeEmpty, {{"first", first}, {"last", last}});
  }
  return rows == 1
             ? say(language_, C::kRowArrayMadeOne, {{"first", first}, {"last", last}})
             : say(language_, C::kRowArrayMade, {{"rows", rows}, {"first", first}, {"last", last}});
}

std::string Captions::block_made(std::int64_t row, std::int64_t ints) const {
  // A row of no columns still has a block made for it, so zero ints gets its own wording and is
  // not treated as a missing block.
  return say(language_, ints == 0 ? C::kZeroBlockMade : C::kBlockMade,
             {{"row", row}, {"ints", ints}});
}

std::string Captions::blocks_made_left_out(std::int64_t first, std::int64_t last,
                                           std::int64_t count) const {
  return say(language_, C::kBlocksMadeLeftOut,
             {{"first", first}, {"last", last}, {"count", count}});
}

std::string Captions::block_failed(std::int64_t row) const {
  return say(language_, C::kBlockFailed, {{"row", row}});
}

std::string Captions::after_the_line(LineNumber line) const {
  return say(language_, C::kAfterTheLine, {{"line", line}});
}

std::string Captions::cells_filled(std::int64_t cells) const {
  // The last value is one less than the count because the values start from 0: 12 cells end with
  // 11. A single cell has no range to show and takes the singular template.
  return say(language_, cells == 1 ? C::kCellFilled : C::kCellsFilled,
             {{"cells", cells}, {"last", cells - 1}});
}

std::string Captions::read_back(std::int64_t value) const {
  return say(language_, C::kReadBack, {{"value", value}});
}

std::string Captions::no_cell_to_read(const std::string& grid) const {
  return say(language_, C::kNoCellToRead, {{"grid", grid}});
}

std::string Captions::grid_destroyed() const { return say(language_, C::kGridDestroyed); }

std::string Captions::row_destroyed(std::int64_t row) const {
  return say(language_, C::kRowDestroyed, {{"row", row}});
}

std::string Captions::row_without_block_destroyed(std::int64_t row) const {
  return say(language_, C::kRowWithoutBlockDestroyed, {{"row", row}});
}

std::string Captions::rows_destroyed_left_out(std::int64_t from, std::int64_t down_to,
                                              std::int64_t count) const {
  return say(language_, C::kRowsDestroyedLeftOut,
             {{"from", from}, {"to", down_to}, {"count", count}});
}

std::string Captions::rows_unwound_left_out(std::int64_t from, std::int64_t down_to,
                                            std::int64_t count, std::int64_t with_blocks) const {
  // The range runs downwards, from the higher row to down_to, as unwinding does. If even its
  // highest row has a block, all of them do, and the ordinary destruction wording fits.
  if (from < with_blocks) {
    return rows_destroyed_left_out(from, down_to, count);
  }
  // If even the lowest row has no block, none of the range has one.
  if (down_to >= with_blocks) {
    return say(language_, C::kRowsWithoutBlockDestroyedLeftOut,
               {{"from", from}, {"to", down_to}, {"count", count}});
  }
  // The range crosses the boundary, so both parts are counted. With from = 7, down_to = 2 and
  // with_blocks = 5, rows 7, 6 and 5 have none (7 - 5 + 1 = 3) and rows 4, 3 and 2 have one (5 - 2
  // = 3), which add up to the 6 rows left out.
  return say(language_, C::kRowsPartlyWithBlockDestroyedLeftOut,
             {{"from", from},
              {"to", down_to},
              {"count", count},
              {"none", from - with_blocks + 1},
              {"some", with_blocks - down_to}});
}

std::string Captions::row_array_released() const { return say(language_, C::kRowArrayReleased); }
std::string Captions::destruction_rule() const { return say(language_, C::kDestructionRule); }
std::string Captions::grid_never_destroyed() const {
  return say(language_, C::kGridNeverDestroyed);
}
std::string Captions::ended_out_of_memory() const { return say(language_, C::kEndedOutOfMemory); }

std::string Captions::stacked(std::size_t width) const {
  return say(language_, C::kStacked, {{"width", width}});
}

std::string Captions::row_array_below() const { return say(language_, C::kRowArrayBelow); }

std::string Captions::block_below(std::int64_t row) const {
  return say(language_, C::kBlockBelow, {{"row", row}});
}

std::string Captions::lines_cut(std::size_t width, std::size_t whole) const {
  return say(language_, C::kLinesCut, {{"width", width}, {"whole", whole}});
}

std::string Captions::life(LineNumber made, std::optional<LineNumber> destroyed, bool ended) const {
  // With both ends known the life is simply a range of lines. Otherwise only the start is sure,
  // and ended tells an object that is still alive at this point from one the run ended without
  // destroying.
  if (destroyed) {
    return say(language_, C::kLines, {{"first", made}, {"last", *destroyed}});
  }
  const std::string from = say(language_, C::kLifeFrom, {{"line", made}});
  // The sentence about never being destroyed wraps the open life as a field, so both forms begin
  // with the same words.
  return ended ? say(language_, C::kNeverDestroyed, {{"life", from}}) : from;
}

std::string Captions::unfinished_life(LineNumber made) const {
  return say(language_, C::kLifeUnfinished,
             {{"life", say(language_, C::kLifeFrom, {{"line", made}})}});
}

std::string Captions::state_mark(State state) const {
  // Only states that need pointing out have a mark. Objects not yet made and objects alive give an
  // empty text.
  switch (state) {
    case State::kBeingDestroyed:
      return say(language_, C::kMarkBeingDestroyed);
    case State::kDestroyed:
      return say(language_, C::kMarkDestroyed);
    case State::kNeverFinished:
      return say(language_, C::kMarkNeverFinished);
    case State::kNotMade:
    case State::kAlive:
      break;
  }
  return {};
}

std::string Captions::state_marks_key() const { return say(language_, C::kMarksKey); }
std::string Captions::state_marks_key_unfinished() const {
  return say(language_, C::kMarksKeyUnfinished);
}

std::string Captions::with_life(const std::string& caption, const std::string& life) {
  // An empty life means there is nothing to add; without this test the caption would end in empty
  // brackets.
  if (life.empty()) {
    return caption;
  }
  // A caption that introduces what follows keeps its colon last: "16 bytes (lines 1 to 9):".
  const bool introduces = !caption.empty() && caption.back() == ':';
  return (introduces ? caption.substr(0, caption.size() - 1) : caption) + " (" + life + ")" +
         (introduces ? ":" : "");
}

std::string Captions::after_line(LineNumber line, LineNumber last) const {
  return say(language_, C::kAfterLine, {{"line", line}, {"last", last}});
}

std::string Captions::step(const Run& run, LineNumber line) const {
  return say(language_, C::kStep, {{"line", line}, {"what", what_line_did(run, line)}});
}

std::string Captions::what_line_did(const Run& run, LineNumber line) const {
  const LineEvent e = event_at(run, line);
  // One set of fields serves every happening. The column count goes in under two names, ints and
  // cols, because templates use it both as the length of a block and as the width of the grid.
  std::string what = say(language_, what_happened(run, e),
                         {{"row", e.row},
                          {"element", e.element},
                          {"value", e.value},
                          {"rows", run.rows},
                          {"ints", run.cols},
                          {"cols", run.cols}});
  // Rows are destroyed from the highest down, so row 0 is the last, and its line is also where the
  // row array is released. The finished sentence becomes a field of the longer one.
  if (e.what == Happening::kRowDestroyed && e.row == 0) {
    what = say(language_, C::kDidDestroyLastRow,
               {{"destroyed", what}, {"released", row_array_released()}});
  }
  // The unwinding's first line says why it unwinds, then which row goes; its
  // last, what follows.
  const bool first_unwound = e.what == Happening::kRowUnwound && e.row == run.rows - 1;
  // Replaces the step's sentence with the plain one about this row going, since the wrapping below
  // supplies the reason for the unwinding. The same split by rows_with_blocks() decides whether a
  // block is mentioned.
  if (first_unwound) {
    what =
        e.row < run.rows_with_blocks() ? row_destroyed(e.row) : row_without_block_destroyed(e.row);
  }
  // Comes before the wrapping for the first line on purpose: in a run of one row the same line is
  // both first and last, and the text must then give the failure, the row's destruction and the
  // release in that order.
  if (e.what == Happening::kRowUnwound && e.row == 0) {
    what = say(language_, C::kDidUnwindLast,
               {{"destroyed", what}, {"released", row_array_released()}});
  }
  // Relies on run.failed being set, which holds as long as rows are unwound only in a failed run.
  if (first_unwound) {
    what = say(language_, C::kDidUnwindFirst, {{"failed", run.failed->row}, {"what", what}});
  }
  return what;
}

std::string Captions::left_out_step(const Steps& step) const {
  return say(language_, C::kLeftOutStep,
             {{"lines", lines(step.first, step.last)}, {"what", left_out_lines(step)}});
}

std::string Captions::left_out_lines(const Steps& step) const {
  const LineNumber count = step.last - step.first + 1;
  // When the lines left out tell of both rows and elements, no single range describes them, so
  // only their number is given.
  if (step.of_rows && step.of_elements) {
    return say(language_, C::kLeftOutRowAndElementLines, {{"count", count}});
  }
  // From here the step covers either rows or elements of one row, and the same two numbers stand
  // for whichever it is.
  const std::int64_t first = step.of_rows ? step.first_row : step.first_element;
  const std::int64_t last = step.of_rows ? step.last_row : step.last_element;
  const Caption one = step.of_rows ? C::kRowNamed : C::kElementNamed;
  // Rows may run either way, up while they are made and down while they are destroyed, so the
  // order of first and last picks the template. Elements have a single form.
  const Caption many = !step.of_rows ? C::kElementsNamed : first < last ? C::kRowsUp : C::kRowsDown;
  // The row field changes its meaning with the case: for rows it is the one row named, for
  // elements it is the row they belong to. One row or element is named alone and not as a range.
  const std::string what =
      say(language_, first == last ? one : many,
          {{"row", step.of_rows ? first : step.first_row}, {"from", first}, {"to", last}});
  return say(language_, C::kLeftOutLines, {{"count", count}, {"what", what}});
}

std::string Captions::not_yet_written_text() const { return say(language_, C::kNotYetWrittenText); }

std::string Captions::not_yet_written_svg() const { return say(language_, C::kNotYetWrittenSvg); }

std::string Captions::never_written_text() const { return say(language_, C::kNeverWrittenText); }

std::string Captions::never_written_svg() const { return say(language_, C::kNeverWrittenSvg); }

std::string Captions::page_title(const std::string& grid) const {
  return say(language_, C::kPageTitle, {{"grid", grid}});
}

std::string Captions::transcript_heading() const { return say(language_, C::kTranscriptHeading); }
std::string Captions::first_step() const { return say(language_, C::kFirstStep); }
std::string Captions::previous_step() const { return say(language_, C::kPreviousStep); }
std::string Captions::next_step() const { return say(language_, C::kNextStep); }
std::string Captions::last_step() const { return say(language_, C::kLastStep); }
std::string Captions::step_slider() const { return say(language_, C::kStepSlider); }

// The page writes the numbers in as the reader steps, so the template leaves here unfilled and
// must keep to plain {name}s.
std::string Captions::step_counter() const { return unfilled(language_, C::kStepCounter); }
std::string Captions::probe_label() const { return say(language_, C::kProbeLabel); }
std::string Captions::probe_button() const { return say(language_, C::kProbeButton); }

namespace {

// The templates of the index field's sayings, by the names the page knows them by.
struct NamedCaption {
  // The key shared with the page. It must also equal the text that probe_verdict_name or
  // index_refusal_name gives for the case, since answers are looked up by it.
  std::string_view name;
  Caption id;
};
// Holds whole answers and the fragments that go inside them, such as owners' names and byte
// counts, because the page nests them just as the functions above do. A template added to that
// nesting needs an entry here as well, or the page has no text for it.
constexpr NamedCaption kProbeCaptions[] = {
    {"grid-gone", C::kProbeGridGone},
    {"grid-unfinished", C::kProbeGridUnfinished},
    {"no-rows", C::kProbeNoRows},
    {"row-outside", C::kProbeRowOutside},
    {"no-block-yet", C::kProbeNoBlockYet},
    {"no-block-ever", C::kProbeNoBlockEver},
    {"block-released", C::kProbeBlockReleased},
    {"no-elements", C::kProbeNoElements},
    {"in-range", C::kProbeInRange},
    {"element-outside", C::kProbeElementOutside},
    {"row-not-carried", C::kProbeRowNotCarried},
    {"addresses", C::kProbeAddresses},
    {"element", C::kProbeLandsOnElement},
    {"row-object", C::kProbeLandsOnRowObject},
    {"grid", C::kLandsGrid},
    {"array-count", C::kLandsArrayCount},
    {"size-word", C::kLandsSizeWord},
    {"rounding", C::kLandsRounding},
    {"allocator", C::kLandsAllocatorBytes},
    {"unshown", C::kLandsUnshownBytes},
    {"likely-buffer", C::kLikelyBuffer},
    {"unknown", C::kLandsUnknown},
    {"then", C::kThen},
    {"bytes", C::kBytesPlain},
    {"bytes-large", C::kBytesLarge},
    {"owner-grid", C::kOwnerGrid},
    {"owner-row-array", C::kOwnerRowArray},
    {"owner-block", C::kOwnerBlock},
    {"not-carried", C::kProbeLandsNotCarried},
    {"partly", C::kBriefPartly},
    {"below-zero", C::kLandsBelowZero},
    {"past-top", C::kLandsPastTop},
    {"not-an-index", C::kProbeUnreadable},
    {"no-digits", C::kIndexNoDigits},
    {"bad-digit", C::kIndexBadDigit},
    {"separator", C::kIndexSeparator},
    {"suffix", C::kIndexSuffix},
    {"too-large", C::kIndexTooLarge},
    {"floating", C::kIndexFloating},
};

Caption probe_caption(std::string_view name) {
  const auto* const found =
      std::find_if(std::begin(kProbeCaptions), std::end(kProbeCaptions),
                   [name](const NamedCaption& each) { return each.name == name; });
  // A name without an entry can only come from the table and the naming functions having drifted
  // apart, so it is reported as a logic error and not worded for the reader.
  if (found == std::end(kProbeCaptions)) {
    throw std::logic_error("no saying of the index field is named " + std::string(name));
  }
  return found->id;
}

// Where the probe's address lies, and what is there.
std::string where(Language language, const Probe& probe, const Run& run) {
  // An index can take the address out of the address space at either end. There is then no address
  // to print and no place to look up, so both cases return before probe.reach is used.
  switch (probe.bound) {
    case Bound::kBelowZero:
      return say(language, C::kLandsBelowZero);
    case Bound::kPastTop:
      return say(language, C::kLandsPastTop);
    case Bound::kWithin:
      break;
  }
  return at_address(language, probe.reach, probe.address, probe.known, probe.then_known, run);
}

}  // namespace

std::string Captions::probe_answer(const Probe& probe, const Run& run) const {
  // The indices are given as text() returns them and not put through element(), which takes 64-bit
  // integers.
  const std::string index = "arr[" + probe.k.text() + "][" + probe.p.text() + "]";
  // The verdicts whose answer tells where the access lies. For the others the where field stays
  // empty and where() is not called, so the probe's reach is not consulted.
  const bool addressed = probe.verdict == ProbeVerdict::kRowOutside ||
                         probe.verdict == ProbeVerdict::kInRange ||
                         probe.verdict == ProbeVerdict::kOutside;
  // All verdicts share these fields. The last valid index depends on which index was out: in a
  // grid of 3 rows and 4 columns it is 2 for a row outside and 3 otherwise. The failed row is 0
  // when nothing failed, a filler for templates that have no use for it.
  return say(language_, probe_caption(probe_verdict_name(probe.verdict)),
             {{"index", index},
              {"k", probe.k.text()},
              {"p", probe.p.text()},
              {"line", probe.line},
              {"failed", run.failed ? run.failed->row : 0},
              {"last", probe.verdict == ProbeVerdict::kRowOutside ? run.rows - 1 : run.cols - 1},
              {"len", run.cols},
              {"address", hex(probe.address)},
              {"where", addressed ? where(language_, probe, run) : std::string()}});
}

std::string Captions::index_refused(const TypedIndex& typed) const {
  // The refusal is dereferenced without a test, so call this only for an index that was refused.
  // The literal is what the reader typed, quoted back in the answer.
  return say(language_, probe_caption(index_refusal_name(*typed.refused)),
             {{"literal", typed.literal}});
}

std::vector<std::pair<std::string, std::string>> Captions::probe_templates() const {
  std::vector<std::pair<std::string, std::string>> templates;
  // Each template passes through unfilled, so one entry with a count or a particle makes the whole
  // call throw. The pairs keep the order of the table.
  std::transform(std::begin(kProbeCaptions), std::end(kProbeCaptions),
                 std::back_inserter(templates), [this](const NamedCaption& each) {
                   return std::pair{std::string(each.name), unfilled(language_, each.id)};
                 });
  return templates;
}

std::string Captions::landing_heading() const { return say(language_, C::kLandingHeading); }

std::string Captions::row_landing(std::int64_t row, const Landing& landing, const Run& run) const {
  const std::string these = indices(language_, row, landing);
  // Worded before the kind is looked at, because several cases below share it. For elements, row
  // objects, the grid and missing addresses the result is not used.
  std::string what = place_words(language_, landing.reach.place, run);
  if (landing.straddles) {
    what = say(language_, C::kBriefPartly, {{"what", what}});
  }
  switch (landing.kind) {
    case LandingKind::kAllocatorBytes:
    case LandingKind::kRounding:
      return say(language_, C::kFallsInAllocatorBytes,
                 {{"these", these}, {"what", what}, {"ints", as_ints(language_, landing.bytes)}});
    case LandingKind::kUnshownBytes:
      // A cut landing stops before the end of the unshown stretch, so the bytes it covers are
      // named separately from the size of the stretch, which is already part of what.
      if (landing.cut) {
        return say(
            language_, C::kFallsInCut,
            {{"these", these}, {"what", what}, {"reach", bytes_named(language_, landing.bytes)}});
      }
      return say(language_, C::kFallsInUnshownBytes, {{"these", these}, {"what", what}});
    case LandingKind::kSizeWord:
    case LandingKind::kArrayCount:
      return say(language_, C::kIsWord, {{"these", these}, {"what", what}});
    case LandingKind::kElements:
      return elements_clause(language_, row, landing);
    case LandingKind::kRowObject:
      return row_object_clause(language_, row, landing, run.pointer_size());
    case LandingKind::kGrid:
      // Takes the grid's plain words and not what, which may already say "partly": the straddling
      // template says so itself, and it would be said twice.
      return say(language_, landing.straddles ? C::kStraddlesGrid : C::kIsGrid,
                 {{"these", these}, {"what", say(language_, C::kLandsGrid)}});
    case LandingKind::kNoAddress: {
      // The sign of the first index tells which end was passed: a negative one went below address
      // zero, any other went past the top.
      const bool past = landing.first >= 0;
      return say(language_, past ? C::kIsPastTop : C::kIsBelowZero,
                 {{"these", these},
                  {"what", say(language_, past ? C::kLandsPastTop : C::kLandsBelowZero)}});
    }
    case LandingKind::kUnknown:
      break;
  }
  return say(language_, C::kIsUnknown,
             {{"these", these}, {"what", say(language_, C::kLandsUnknown)}});
}

std::string Captions::row_landing_briefly(std::int64_t row, const Landing& landing) const {
  // Adds "partly" when the access straddles. It is applied to the things named as objects below:
  // the array count, an element, a row object and the grid.
  const auto partly = [&](const std::string& what) {
    return landing.straddles ? say(language_, C::kBriefPartly, {{"what", what}}) : what;
  };
  const std::string object = "[" + std::to_string(landing.row) + "]";
  std::string what;
  switch (landing.kind) {
    case LandingKind::kAllocatorBytes:
      what = say(language_, C::kBriefAllocatorBytes);
      break;
    case LandingKind::kRounding:
      what = say(language_, C::kBriefRounding);
      break;
    case LandingKind::kSizeWord:
      what = say(language_, C::kBriefSizeWord);
      break;
    case LandingKind::kArrayCount:
      what = partly(say(language_, C::kBriefArrayCount));
      break;
    case LandingKind::kElements:
      // Names just the element the first index reaches, to match the single index at the head of
      // the brief form.
      what = partly(element(landing.row, landing.element));
      break;
    case LandingKind::kRowObject:
      what = partly(say(language_, C::kBriefRowObject, {{"object", object}}));
      break;
    case LandingKind::kGrid:
      what = partly(say(language_, C::kBriefGrid));
      break;
    case LandingKind::kUnshownBytes:
      what = say(language_, C::kBriefUnshownBytes,
                 {{"size", bytes_named(language_, landing.reach.place.bytes())}});
      break;
    case LandingKind::kUnknown:
      what = say(language_, C::kBriefUnknown);
      break;
    case LandingKind::kNoAddress:
      what = say(language_, landing.first >= 0 ? C::kBriefPastTop : C::kBriefBelowZero);
      break;
  }
  // The brief form speaks for the first index only; row_landing gives the whole range.
  return element(row, landing.first) + ": " + what;
}

std::string Captions::grid_landing(const Landing& landing, const Run& run) const {
  // Here landing.first is a row index, as in arr[-1], and not an element index. Negative ones lie
  // before the row array and the rest past its end.
  const Caption where = landing.first < 0 ? C::kBeforeRowArray : C::kPastRowArray;
  // Both known flags are passed as true: this note looks at the finished run and not at one moment
  // of it, so nothing is held back as not yet shown.
  const std::string what =
      landing.kind == LandingKind::kNoAddress
          ? say(language_, C::kLandsBelowZero)
          : at_address(language_, landing.reach, run.row_address(landing.first), true, true, run);
  return say(language_, C::kGridLanding,
             {{"index", "arr[" + std::to_string(landing.first) + "]"},
              {"where", say(language_, where)},
              {"what", what}});
}

std::string Captions::row_landings_below() const { return say(language_, C::kRowLandingsBelow); }

std::string Captions::landings_left_out(std::int64_t count) const {
  return say(language_, C::kLandingsLeftOut, {{"rows", count}});
}

std::string Captions::landing_rule() const { return say(language_, C::kLandingRule); }

std::string Captions::note_separator() const { return say(language_, C::kNoteSeparator); }

std::string Captions::written_by(const std::string& function, const std::string& where,
                                 const std::string& caller) const {
  // An empty caller means there is none to name, and the shorter template leaves that part out.
  if (caller.empty()) {
    return say(language_, C::kWrittenBy, {{"function", function}, {"where", where}});
  }
  return say(language_, C::kWrittenByCalledBy,
             {{"function", function}, {"where", where}, {"caller", caller}});
}

std::string Captions::code_heading() const { return say(language_, C::kCodeHeading); }
std::string Captions::calls_label() const { return say(language_, C::kCallsLabel); }

std::string Captions::released_by(const std::string& member) const {
  return say(language_, C::kReleasedBy, {{"member", member}});
}

std::string Captions::thrown_by(const std::string& function, std::int64_t row) const {
  return say(language_, C::kThrownBy, {{"function", function}, {"row", row}});
}

std::string Captions::zoom_in() const { return say(language_, C::kZoomIn); }
std::string Captions::zoom_out() const { return say(language_, C::kZoomOut); }
std::string Captions::zoom_fit() const { return say(language_, C::kZoomFit); }
std::string Captions::legend_heading() const { return say(language_, C::kLegendHeading); }

std::string Captions::questions_heading() const { return say(language_, C::kQuestionsHeading); }

std::string Captions::why_row_size(std::uint64_t row_size) const {
  return say(language_, C::kWhyRowSize, {{"size", row_size}});
}

std::string Captions::row_size_answer(std::uint64_t pointer, std::uint64_t padding,
                                      Address second_row) const {
  // Whether padding exists chooses the explanation. The second row's address is passed because the
  // distance from the first row to it is the size of a row object as the transcript shows it.
  return say(language_, padding == 0 ? C::kRowSizeUnpadded : C::kRowSizePadded,
             {{"pointer", pointer}, {"padding", padding}, {"second", hex(second_row)}});
}

std::string Captions::why_bytes_between(std::uint64_t bytes) const {
  return say(language_, C::kWhyBytesBetween, {{"bytes", bytes}});
}

std::string Captions::bytes_between_answer(std::uint64_t distance, std::uint64_t int_bytes,
                                           std::uint64_t alignment) const {
  return say(language_, C::kBytesBetweenAnswer,
             {{"distance", distance}, {"ints", int_bytes}, {"alignment", alignment}});
}

std::string Captions::glibc_chunk_answer(std::uint64_t chunk, std::uint64_t word,
                                         std::uint64_t int_bytes) const {
  // The chunk is shared out as in next_block_in_chunks: 32 bytes less a word of 8 and 12 bytes of
  // ints leave 12 spare. The value comes from glibc_size_word and not from the chunk size
  // directly, because glibc keeps flags in the low bits of that word.
  return say(language_, C::kBytesBetweenGlibc,
             {{"chunk", chunk},
              {"word", word},
              {"ints", int_bytes},
              {"spare", chunk - word - int_bytes},
              {"value", "0x" + hex(glibc_size_word(chunk))}});
}

std::string Captions::what_unchecked_does(std::int64_t len) const {
  // Valid indices run from 0 to len - 1, so len itself is the first one past the end: for a length
  // of 4 the question is about arr[0][4].
  return say(language_, C::kWhatUncheckedDoes, {{"index", element(0, len)}});
}

std::string Captions::unchecked_answer(const std::vector<Landing>& past_end) const {
  // Only the first landing past the end is answered for, so the list must not be empty.
  const Landing& landing = past_end.front();
  // The wording for unshown bytes is the starting value and stands for every kind the switch does
  // not name.
  Caption what = C::kOverwritesUnshownBytes;
  std::string next;
  switch (landing.kind) {
    case LandingKind::kAllocatorBytes:
      what = C::kOverwritesAllocatorBytes;
      break;
    case LandingKind::kRounding:
      what = C::kOverwritesRounding;
      // Overwriting rounding bytes harms nothing yet, so the answer can go on to the index where
      // the next landing begins. With no further landing the field stays empty.
      next = past_end.size() > 1 ? element(0, past_end[1].first) : std::string();
      break;
    case LandingKind::kSizeWord:
      what = C::kOverwritesSizeWord;
      break;
    case LandingKind::kElements:
      what = C::kOverwritesElement;
      break;
    default:
      break;
  }
  const std::string overwritten = say(language_, what,
                                      {{"row", landing.row},
                                       {"element", landing.element},
                                       {"bytes", landing.bytes},
                                       {"next", next}});
  return say(language_, C::kUncheckedAnswer, {{"what", overwritten}});
}

std::string Captions::why_count(std::int64_t count) const {
  return say(language_, C::kWhyCount, {{"count", count}});
}

std::string Captions::count_answer(std::int64_t count, std::uint64_t word, std::uint64_t bytes,
                                   Address row_array) const {
  return say(language_, C::kCountAnswer,
             {{"count", count}, {"word", word}, {"bytes", bytes}, {"row_array", hex(row_array)}});
}

std::string Captions::standard_input_name() const { return say(language_, C::kStandardInputName); }

std::string Captions::compare_title(const std::string& a, const std::string& b) const {
  return say(language_, C::kCompareTitle, {{"a", a}, {"b", b}});
}

std::string Captions::compare_heading() const { return say(language_, C::kCompareHeading); }

std::string Captions::compare_side(const std::string& name, const std::string& grid,
                                   const std::string& source) const {
  return say(language_, C::kCompareSide, {{"name", name}, {"grid", grid}, {"source", source}});
}

std::string Captions::compare_step(const Run& run_a, LineNumber a, const Run& run_b,
                                   LineNumber b) const {
  const std::string what = what_line_did(run_a, a);
  // The steps are compared by their finished sentences, so they match only if what happened and
  // the numbers told are the same in both runs. An empty result tells the caller that the two
  // lines have no common sentence.
  if (what != what_line_did(run_b, b)) {
    return {};
  }
  return say(language_, C::kCompareStep, {{"a", a}, {"b", b}, {"what", what}});
}

std::string Captions::compare_page_title() const { return say(language_, C::kComparePageTitle); }

std::string Captions::compare_stacked(std::size_t width, std::size_t whole) const {
  return say(language_, C::kCompareStacked, {{"width", width}, {"whole", whole}});
}

std::string Captions::differences_heading() const { return say(language_, C::kDifferencesHeading); }

std::string Captions::same_shape(const std::string& grid) const {
  return say(language_, C::kSameShape, {{"grid", grid}});
}

std::string Captions::other_shapes(const std::string& a, const std::string& b, std::int64_t rows,
                                   std::int64_t cols) const {
  // rows and cols describe the part both grids share. With no shared rows this first wording
  // stands, and cols is not looked at.
  std::string common = say(language_, C::kCommonNothing);
  if (rows > 0) {
    // Both counts turn into a last index, one less than the count, with separate wording for one.
    // A shared part of 2 rows and 3 columns is told as rows up to 1 and elements up to 2.
    const std::string each = cols == 0   ? say(language_, C::kCommonNoElements)
                             : cols == 1 ? say(language_, C::kCommonElement)
                                         : say(language_, C::kCommonElements, {{"last", cols - 1}});
    common = (rows == 1 ? say(language_, C::kCommonRow)
                        : say(language_, C::kCommonRows, {{"last", rows - 1}})) +
             ", " + each;
  }
  return say(language_, C::kOtherShapes, {{"a", a}, {"b", b}, {"common", common}});
}

std::string Captions::both_runs(const std::string& what) const {
  return say(language_, C::kBothRuns, {{"what", what}});
}

std::string Captions::row_objects_topic() const { return say(language_, C::kRowObjectsTopic); }

std::string Captions::row_object_parts(std::uint64_t size, std::uint64_t pointer,
                                       std::uint64_t padding) const {
  // Padding is worded as its own phrase in both cases, so the sentence has the same three parts
  // whether or not there is any.
  const std::string padded = padding == 0 ? say(language_, C::kNoPaddingOf)
                                          : say(language_, C::kPaddingOf, {{"bytes", padding}});
  return say(language_, C::kRowObjectParts,
             {{"size", size}, {"pointer", pointer}, {"padding", padded}});
}

std::string Captions::pointers_halve(std::uint64_t pointer) const {
  return say(language_, C::kPointersHalve, {{"pointer", pointer}});
}

std::string Captions::between_blocks_topic() const {
  return say(language_, C::kBetweenBlocksTopic);
}

std::string Captions::next_block_apart(std::int64_t row, bool lower, std::uint64_t distance,
                                       std::uint64_t int_bytes, const std::string& between) const {
  // Two questions give four templates: whether the next row's block lies lower in memory, and
  // whether anything lies between the two. An empty between means they touch, so it must not be
  // passed for a gap that is merely unknown.
  const Caption id = lower
                         ? (between.empty() ? C::kNextBlockBeforeTouching : C::kNextBlockBeforeRow)
                         : (between.empty() ? C::kNextBlockTouching : C::kNextBlockAfterRow);
  return say(language_, id,
             {{"row", row},
              {"next", row + 1},
              {"distance", distance},
              {"ints", int_bytes},
              {"between", between}});
}

std::string Captions::between_allocator(std::uint64_t bytes) const {
  return say(language_, C::kBetweenAllocator, {{"bytes", bytes}});
}

std::string Captions::between_unshown(std::uint64_t bytes) const {
  return say(language_, C::kBriefUnshownBytes, {{"size", bytes_named(language_, bytes)}});
}

std::string Captions::between_objects(std::uint64_t bytes, bool row_array, bool grid,
                                      bool blocks) const {
  std::string objects;
  // Puts a comma before every name but the first, so any mix of the three flags reads as a list:
  // the row array and the grid give their two names with one comma between.
  const auto add = [&objects](const std::string& object) {
    objects += (objects.empty() ? "" : ", ") + object;
  };
  if (row_array) {
    add(say(language_, C::kTheRowArray));
  }
  if (grid) {
    // The grid goes by its name in the code, which is the same in both languages, so no catalogue
    // row is needed.
    add("arr");
  }
  if (blocks) {
    add(say(language_, C::kOtherRowsBlocks));
  }
  return say(language_, C::kBetweenObjects, {{"bytes", bytes}, {"objects", objects}});
}

std::string Captions::pairs_alike(const std::string& first, bool alike) const {
  // The text of the first pair is passed either way; the flag only decides whether it speaks for
  // every pair or for one among differing ones.
  return say(language_, alike ? C::kEveryPairAlike : C::kPairsVary, {{"what", first}});
}

std::string Captions::fewer_than_two_blocks() const {
  return say(language_, C::kFewerThanTwoBlocks);
}

std::string Captions::no_block_addresses() const { return say(language_, C::kNoBlockAddresses); }

std::string Captions::past_row_topic(std::int64_t row) const {
  return say(language_, C::kPastRowTopic, {{"row", row}});
}

std::string Captions::block_order_topic() const { return say(language_, C::kBlockOrderTopic); }
std::string Captions::blocks_in_order() const { return say(language_, C::kBlocksInOrder); }
std::string Captions::blocks_in_reverse() const { return say(language_, C::kBlocksInReverse); }

std::string Captions::blocks_out_of_order(std::int64_t first_out) const {
  return say(language_, C::kBlocksOutOfOrder, {{"row", first_out}});
}

std::string Captions::steps_title(const std::string& grid) const {
  return say(language_, C::kStepsTitle, {{"grid", grid}});
}

std::string Captions::steps_intro() const { return say(language_, C::kStepsIntro); }
std::string Captions::steps_left_out() const { return say(language_, C::kStepsLeftOut); }

std::string Captions::predict_toggle() const { return say(language_, C::kPredictToggle); }

std::string Captions::predict_heading() const { return say(language_, C::kPredictHeading); }

std::string Captions::predict_check() const { return say(language_, C::kPredictCheck); }

std::string Captions::predict_skip() const { return say(language_, C::kPredictSkip); }

std::vector<std::pair<std::string, std::string>> Captions::predict_templates() const {
  // Like the index field's templates, these are filled in by the page, so the names are keys it
  // must know and the templates may hold plain {name}s only. They are kept apart from that table
  // because no lookup by name is done on them here.
  constexpr NamedCaption kTemplates[] = {
      {"right", C::kPredictRight},        {"wrong", C::kPredictWrong},
      {"skipped", C::kPredictSkipped},    {"score", C::kPredictScore},
      {"missed", C::kPredictMissed},      {"first-missed", C::kPredictFirstMissed},
      {"all-right", C::kPredictAllRight}, {"choose-first", C::kPredictChooseFirst}};
  std::vector<std::pair<std::string, std::string>> templates;
  std::transform(std::begin(kTemplates), std::end(kTemplates), std::back_inserter(templates),
                 [this](const NamedCaption& each) {
                   return std::pair{std::string(each.name), unfilled(language_, each.id)};
                 });
  return templates;
}

namespace {

// Ties a kind of question to its two texts, so that predict_kind and predict_prompt cannot
// disagree on which kinds exist.
struct KindCaptions {
  PredictKind kind;
  Caption name;
  Caption prompt;
};

// Every PredictKind that is asked about needs an entry: captions_of dereferences what its search
// finds, so a kind added to the enum must be added here too.
constexpr KindCaptions kKindCaptions[] = {
    {PredictKind::kMade, C::kPredictKindMade, C::kPredictMadePrompt},
    {PredictKind::kSetlen, C::kPredictKindSetlen, C::kPredictSetlenPrompt},
    {PredictKind::kCell, C::kPredictKindCell, C::kPredictCellPrompt},
    {PredictKind::kReadBack, C::kPredictKindReadBack, C::kPredictReadBackPrompt},
    {PredictKind::kStop, C::kPredictKindStop, C::kPredictStopPrompt},
    {PredictKind::kDestructor, C::kPredictKindDestructor, C::kPredictDestructorPrompt},
    {PredictKind::kUnwinding, C::kPredictKindUnwinding, C::kPredictUnwindingPrompt},
};

const KindCaptions& captions_of(PredictKind kind) {
  // The reference points into the constant table, which lasts as long as the program, so callers
  // may use it freely.
  return *std::find_if(std::begin(kKindCaptions), std::end(kKindCaptions),
                       [kind](const KindCaptions& each) { return each.kind == kind; });
}

}  // namespace

std::string Captions::predict_kind(PredictKind kind) const {
  return say(language_, captions_of(kind).name);
}

std::string Captions::predict_prompt(PredictKind kind, std::int64_t row) const {
  // The row is passed for every kind, though a question such as the one on the grid's making is
  // not about a row; callers need not tell the kinds apart.
  return say(language_, captions_of(kind).prompt, {{"row", row}});
}

std::string Captions::predict_grid() const { return say(language_, C::kPredictGridPart); }

std::string Captions::predict_row_array() const { return say(language_, C::kPredictRowArrayPart); }

std::string Captions::predict_block(std::int64_t row) const {
  return say(language_, C::kPredictBlockPart, {{"row", row}});
}

std::string Captions::predict_row(std::int64_t row) const {
  // Shares its template with left_out_lines, so a change to that wording shows in both places.
  return say(language_, C::kRowNamed, {{"row", row}});
}

std::string Captions::predict_fields(const std::string& arr1, const std::string& len) const {
  return say(language_, C::kPredictFields, {{"arr1", arr1}, {"len", len}});
}

std::string Captions::predict_holding(std::int64_t row, std::int64_t element,
                                      std::int64_t value) const {
  return say(language_, C::kPredictHolding,
             {{"element", predict_element(row, element)}, {"value", value}});
}

std::string Captions::predict_element(std::int64_t row, std::int64_t element) {
  // The qualification is needed: the parameter named element hides the function of that name, and
  // without diagram:: this would try to call an integer.
  return diagram::element(row, element);
}

std::vector<std::string> Captions::predict_stop_choices() const {
  // The choices come in a fixed order: the stop, the unchecked access, then zero. The stop message
  // is quoted as the program prints it and so is not translated.
  return {say(language_, C::kPredictStopChoice, {{"literal", std::string(kStopMessage)}}),
          say(language_, C::kPredictUncheckedChoice), say(language_, C::kPredictZeroChoice)};
}

std::string Captions::predict_question(LineNumber line, const std::string& prompt) const {
  return say(language_, C::kPredictQuestion, {{"line", line}, {"prompt", prompt}});
}

std::string Captions::predict_answer(const std::string& letter, const std::string& answer,
                                     const std::string& sentence) const {
  // The letter, the answer and the explaining sentence arrive already worded in this language;
  // only their arrangement is decided here.
  return say(language_, C::kPredictAnswer,
             {{"letter", letter}, {"answer", answer}, {"sentence", sentence}});
}

std::string Captions::predict_none(LineNumber line) const {
  return say(language_, C::kPredictNone, {{"line", line}});
}

}  // namespace diagram
