#ifndef ARRAY2D_DEMO_DIAGRAM_LINE_READER_H
#define ARRAY2D_DEMO_DIAGRAM_LINE_READER_H

#include <cstddef>
#include <istream>
#include <optional>
#include <string_view>
#include <vector>

#include "run.h"

namespace diagram {

// The lines of a stream, one at a time, each without its line end (LF or
// CRLF). Memory stays bounded whatever the input: the reader holds one line
// and one chunk read ahead, and refuses a line longer than kMaxLineBytes
// instead of reading on and on. Every line must end with a line end, as every
// line the demo writes does: input that stops inside a line is truncated.
class LineReader {
 public:
  // Room for a row of over 200,000 elements at 16 hex digits each.
  static constexpr std::size_t kMaxLineBytes = std::size_t{4} << 20U;

  explicit LineReader(std::istream& in) : in_(in) {}

  // The next line, or none at the end of the input; valid until the next call.
  // Throws BadTranscript for a line too long or without its line end, and
  // ReadFailure when the stream fails.
  std::optional<std::string_view> next();

  // The number of the line last returned; after the end, one past the last line.
  [[nodiscard]] LineNumber number() const { return number_; }

 private:
  // Appends the next chunk of input after what is kept; false at the end of the input.
  bool read_more();
  // The line of `length` bytes at begin_, which a line feed follows.
  std::string_view take_line(std::size_t length);

  std::istream& in_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the first byte not yet returned
  std::size_t end_ = 0;    // one past the last byte read
  LineNumber number_ = 0;
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_LINE_READER_H
