/*
 * Wraps a C file or a C++ stream as a ReadBytes that refers to its source without owning it, and
 * turns a failed read into ReadFailure.
 */
#include "input.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "bad_transcript.h"

namespace diagram {

ReadBytes bytes_of(std::FILE* file, std::string name) {
  return [file, name = std::move(name)](char* into, std::size_t most) {
    // Cleared so that an earlier call's error is not reported as this read's reason.
    errno = 0;
    const std::size_t got = std::fread(into, 1, most, file);
    if (std::ferror(file) != 0) {  // even after some bytes: the rest is lost
      const int reason = errno;
      throw ReadFailure("cannot read " + name + ": " +
                        (reason != 0 ? std::strerror(reason) : "unknown error"));
    }
    return got;
  };
}

ReadBytes bytes_of(std::istream& in) {
  return [&in](char* into, std::size_t most) {
    in.read(into, static_cast<std::streamsize>(most));
    // The end of input sets eofbit and failbit, not badbit, so a short last chunk is still
    // returned.
    if (in.bad()) {
      throw ReadFailure("cannot read the transcript: the stream failed");
    }
    return static_cast<std::size_t>(in.gcount());
  };
}

}  // namespace diagram
