#ifndef ARRAY2D_DEMO_DIAGRAM_TRANSCRIPT_H
#define ARRAY2D_DEMO_DIAGRAM_TRANSCRIPT_H

#include <istream>

#include "run.h"

namespace diagram {

// Reads a whole transcript as array2d_demo writes it (the Korean words in
// code page 949 or in UTF-8, lines ended by LF or CRLF) and returns the run
// it tells of. Accepts only what the demo could have written: every line in
// its place, every address where the layout puts it (rows one row object
// apart, ints one int apart, blocks apart from each other and from the row
// array, each cell line naming its own row and element) and every value the
// one the run stored. Anything else throws BadTranscript naming the first
// line at fault; a stream that cannot be read throws ReadFailure.
// Memory grows with the rows, never with the cells: only the drawn cells are kept.
Run parse_transcript(std::istream& in);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TRANSCRIPT_H
