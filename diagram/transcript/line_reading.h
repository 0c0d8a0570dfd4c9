#ifndef ARRAY2D_DEMO_DIAGRAM_LINE_READING_H
#define ARRAY2D_DEMO_DIAGRAM_LINE_READING_H

// A transcript line read as its format (line_format.h) describes it, and
// the refusal's words for what was expected.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "line_format.h"
#include "scanner.h"

namespace diagram {

// What a line held in its fields, and how its reading went: read_line
// leaves a list to its caller, who reads it address by address (read_listed)
// from list_at on.
struct LineFields : LineValues {
  std::size_t list_at = 0;
  std::optional<Encoding> encoding;  // of the line's Korean word, when it has one
  const KoreanWord* word = nullptr;  // that word
  // Where a read that failed stopped: the piece not found there (the number
  // of pieces when bytes follow the last one) and the bytes not read.
  std::size_t failed_piece = 0;
  std::string_view failed_at;  // a part of the line read
  // The digits of the address read right before the read stopped, when one
  // was: an address in capitals stops where its first capital stands.
  std::string_view address_before;
};

// Reads line as format says into fields; false unless every piece is there
// and nothing but blanks follows the last, with fields saying where it
// stopped. The line may have lost its trailing blanks, some or all (a
// refusal then names the first piece missing that is not blank), or gained
// some after its end, as a console pads a line: blanks carry nothing there.
// A list ends the reading: it is where fields.list_at says.
bool read_line(const LineFormat& format, std::string_view line, LineFields& fields);

// Whether text is blanks alone, or nothing.
bool only_blanks(std::string_view text);

// One address of a list and its blank, which the line's end may have taken
// from the last one (`line_ends`: scan holds the end of the line); none, the
// scanner where it stopped, when they are not there.
std::optional<Address> read_listed(Scanner& scan, bool line_ends);

// Whether line starts with the fixed text that format starts with.
bool starts_like(const LineFormat& format, std::string_view line);

// A piece as a message names it: fixed text in quotes, a field as <what it holds>.
std::string named(const Piece& piece);

// The line as it must look, in quotes: fixed text as it is, each field as
// <what it holds>, or for the first numbers, the values in `known`.
std::string spelled(const LineFormat& format, const std::vector<std::int64_t>& known = {});

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_LINE_READING_H
