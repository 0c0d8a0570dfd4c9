#ifndef ARRAY2D_DEMO_DIAGRAM_TRANSCRIPT_H
#define ARRAY2D_DEMO_DIAGRAM_TRANSCRIPT_H

#include <istream>

#include "line_reader.h"
#include "run.h"

namespace diagram {

// Reads a whole transcript as array2d_demo writes it (the Korean words in
// code page 949 or in UTF-8, lines ended by LF or CRLF, each used throughout)
// and returns the run it tells of. Accepts only what the demo could have
// written: every line in its place; every object where the layout puts it
// (rows one row object apart, ints one int apart), at a non-null address
// aligned for its type and within what its pointers hold, none sharing a
// byte with another; each cell line naming its own row and element; every
// value the one the run stored (where the parts lie: check_placement).
// Anything else throws BadTranscript naming the first line at fault, a part
// placed wrong before any later line that disagrees with it; input that
// cannot be read throws ReadFailure.
// Lines may have lost their trailing blanks or gained some, the first may
// start with a UTF-8 byte-order mark, the last may have lost its line end,
// and blank lines may follow it, ended either way. Memory grows with the rows, two addresses a row,
// never with the columns or the cells: a storage line is read address by
// address as it comes, and only the drawn cells are kept.
Run parse_transcript(ReadBytes read);
Run parse_transcript(std::istream& in);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TRANSCRIPT_H
