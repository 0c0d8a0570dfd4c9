#ifndef ARRAY2D_DEMO_DIAGRAM_INPUT_H
#define ARRAY2D_DEMO_DIAGRAM_INPUT_H

// The inputs a transcript is read from, each as a ReadBytes whose failure
// (ReadFailure) says in one line why the input could not be read.

#include <cstdio>
#include <istream>
#include <string>

#include "line_reader.h"

namespace diagram {

// An open C stream, such as stdin, named in messages as `name`; a failure
// gives the system's reason: "cannot read standard input: Is a directory".
// The file must outlive every use of the result.
ReadBytes bytes_of(std::FILE* file, std::string name);

// A C++ stream; it must outlive every use of the result.
ReadBytes bytes_of(std::istream& in);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_INPUT_H
