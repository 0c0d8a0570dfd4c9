#ifndef ARRAY2D_DEMO_DIAGRAM_PHRASES_H
#define ARRAY2D_DEMO_DIAGRAM_PHRASES_H

// Every phrase that says what a transcript should have held where it did not:
// the part after "line N: expected ". Made here only, and only once a line
// is refused, so that reading good lines builds no text.

#include <cstdint>
#include <string>
#include <vector>

#include "line_reading.h"
#include "run.h"

namespace diagram::phrase {

// An object of the run, as the checks name it.
struct Object {
  // kRowArrayAllocation: the row array with new[]'s count before it.
  enum class Kind { kGrid, kRowArray, kRowArrayAllocation, kRowObject, kBlock };
  Kind kind = Kind::kGrid;
  std::int64_t row = 0;  // kRowObject and kBlock
};
std::string name(const Object& object);

// A line as its format describes it: `what "as it must look"`.
std::string line(const LineFormat& format, const std::vector<std::int64_t>& known = {});
std::string storage_line(std::int64_t k);
std::string cell_line(std::int64_t k, std::int64_t p, std::int64_t cnt);
std::string row_destroyed_line(std::int64_t k);
// The stop of a run too small to read cell (1, 1) back.
std::string stop_line(const Run& run);

// A line unlike its format: what was expected, then what stood where the
// reading stopped, e.g. `..., found "0x7ffd" where <the grid's address> belongs`,
// or that an address is written in capitals.
std::string mismatch(const std::string& expected, const LineFormat& format,
                     const LineFields& fields);

std::string either(const std::string& first, const std::string& second);
std::string at_end_of_input(const std::string& expected);
// No line at all: which is what a run that ran out of memory before its first line writes.
std::string empty_transcript(const std::string& expected);
// The first line of the unwinding after Setlen ran out of memory, and one
// more of them, when fewer came than the rows made and the row that failed.
std::string unwinding_line();
std::string unwound_line(std::int64_t failed_row);
// What was expected where a line stood after the run's end, saying so when
// it is the demo's own line on standard error.
std::string after_end(const std::string& expected, std::string_view found);
// After the last line of a run that read cell (1, 1) back, and of one that stopped.
std::string end_after_destruction();
std::string end_after_stop();

// The line reader's.
std::string line_end_within(std::size_t bytes);
std::string same_line_end(bool crlf_expected, LineNumber first);
// A transcript in UTF-16 or UTF-32, and the command that converts it.
std::string wide_text(const TextEncoding& encoding);
std::string same_encoding(const KoreanWord& word, Encoding expected, LineNumber first);

// The addresses' rules.
std::string row_spacing(Address row0, Address row1);
std::string same_row_addresses(LineNumber first, Address row0, Address row1);
std::string not_null(const Object& object);
std::string count_above_null(std::uint64_t pointer_size, Address found);
std::string aligned(const Object& object, std::uint64_t bytes, Address found);
std::string within_pointer_reach(const Object& object, std::uint64_t pointer_size, Address last);
std::string below_top(const Object& object);
std::string row_address(std::int64_t k, Address expected, Address found, std::uint64_t row_size,
                        LineNumber header);
// Element p, found where one int after element p - 1's address should be.
std::string next_element(std::int64_t k, std::int64_t p, Address previous, Address found);
std::string element_count(std::int64_t k, std::int64_t expected, std::int64_t found);
std::string at_most_rows(std::int64_t most);
std::string at_most_cells(std::int64_t most);
// Two objects that share bytes, each from its first byte to its last.
std::string apart(const Object& later, Address later_first, Address later_last,
                  const Object& earlier, Address earlier_first, Address earlier_last);

// The cell lines' and the read-back's.
std::string cell_row(std::int64_t k, std::int64_t p, Address expected, Address found);
std::string cell_element(std::int64_t k, std::int64_t p, Address block, std::uint64_t block_size,
                         Address found);
std::string stored_value(std::int64_t k, std::int64_t p, std::int64_t expected, std::int64_t found);
std::string read_back_value(std::int64_t expected, std::int64_t found);

}  // namespace diagram::phrase

#endif  // ARRAY2D_DEMO_DIAGRAM_PHRASES_H
