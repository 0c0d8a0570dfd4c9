/*
 * A refusal puts the line and the expectation into one message, held by std::runtime_error for
 * what().
 */
#include "bad_transcript.h"

namespace diagram {

BadTranscript::BadTranscript(LineNumber line, const std::string& expected)
    : std::runtime_error("line " + std::to_string(line) + ": expected " + expected) {}

void refuse(LineNumber line, const std::string& expected) { throw BadTranscript(line, expected); }

}  // namespace diagram
