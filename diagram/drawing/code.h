#ifndef ARRAY2D_DEMO_DIAGRAM_CODE_H
#define ARRAY2D_DEMO_DIAGRAM_CODE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "run.h"
#include "timeline.h"

namespace diagram {

// The demo's own source, as built with the diagram, and where in it each kind
// of transcript line is written. Every place is found in the source itself:
// a line's statement is the print statement whose string literal holds the
// line's fixed text (or names the constant that holds it), so that a change
// to the demo moves the places with it and no line number is kept by hand.

struct SourceFile {
  std::string_view path;  // "src/arrays.h", as the repository names it
  std::string_view text;
};

// src/arrays.h and src/main.cpp.
const std::vector<SourceFile>& demo_sources();

// One statement or declaration of the source: its file, its first and last
// lines (from 1) and the function that holds it, qualified by its class
// ("Array1D::Setlen"); for a class member, the class and the member.
struct SourcePlace {
  std::string_view path;
  std::size_t line = 0;
  std::size_t last_line = 0;
  std::string function;
};

// Every print statement that writes line kind `what`'s fixed text, in the
// order of the source. Exactly one for each kind, except the rule, which two
// statements write (the first after the cells, the second after the read-back).
std::vector<SourcePlace> statements_writing(Happening what);

// The statements behind line n. `writers`: every print statement that wrote
// a piece of it, in the order of the source, from the one whose literal holds
// its first fixed text to the one that ends the line (a trace line may be
// built of several prints). `did`: the statement that did what the line's
// step tells, which is the first writer but where the step tells of more
// than the printing: a cell line's store, a storage line's allocation in
// Setlen, a read-back line's read. `calls`: the calls that led to the writers
// from main, their own function last. A destruction line is its destructor's.
struct LineSource {
  SourcePlace did;
  std::vector<SourcePlace> writers;
  std::vector<std::string> calls;
};
LineSource source_of_line(const Run& run, LineNumber n);

// Where a line was written, as a caption names it: the writers' file and the
// span of their lines, taking in the statement that did it when that lies in
// their function: "src/main.cpp:39-43", "src/arrays.h:300".
std::string written_at(const LineSource& source);

// The member whose destruction releases the row array, which no line shows.
SourcePlace row_array_release();

// The statement of Setlen that obtains a row's block: where std::bad_alloc
// leaves it when memory runs out, which no line shows either.
SourcePlace block_allocation();

// The function whose local the grid is.
std::string grid_owner();

// "main → run → Array2D::Array2D".
std::string call_chain(const std::vector<std::string>& calls);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_CODE_H
