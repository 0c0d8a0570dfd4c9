#ifndef ARRAY2D_DEMO_DIAGRAM_BAD_TRANSCRIPT_H
#define ARRAY2D_DEMO_DIAGRAM_BAD_TRANSCRIPT_H

// The two ways reading a transcript can fail: the input is not a transcript
// the demo could have written (BadTranscript, naming the line and what was
// expected there), or it could not be read at all (ReadFailure).

#include <stdexcept>
#include <string>

#include "run.h"

namespace diagram {

class BadTranscript : public std::runtime_error {
 public:
  // what() is "line <line>: expected <expected>".
  BadTranscript(LineNumber line, const std::string& expected);
};

class ReadFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The one way to refuse a transcript: throws BadTranscript.
[[noreturn]] void refuse(LineNumber line, const std::string& expected);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_BAD_TRANSCRIPT_H
