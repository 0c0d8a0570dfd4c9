#ifndef ARRAY2D_DEMO_DIAGRAM_LINE_READER_H
#define ARRAY2D_DEMO_DIAGRAM_LINE_READER_H

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "run.h"

namespace diagram {

// Where a transcript's bytes come from: fills up to `most` bytes at `into`
// and returns how many, 0 only at the end of the input; throws ReadFailure
// when the input cannot be read.
using ReadBytes = std::function<std::size_t(char* into, std::size_t most)>;

// The lines of an input, one at a time, each without its line end. Memory
// stays bounded whatever the input: the reader holds one line and one chunk
// read ahead, and refuses a line of more than kMaxLineBytes (its line end not
// counted, wherever the line falls in the chunks) instead of reading on and
// on. Every line ends as the first one does, with LF or with CRLF, as the
// demo writes them all: a mix is an edited file. Input that stops inside a
// line is truncated.
class LineReader {
 public:
  // Room for a row of over 200,000 elements at 16 hex digits each.
  static constexpr std::size_t kMaxLineBytes = std::size_t{4} << 20U;
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 16U;

  explicit LineReader(ReadBytes read) : read_(std::move(read)) {}

  // The next line, or none at the end of the input; valid until the next call.
  // Throws BadTranscript for a line too long, without its line end or ended
  // unlike the first, and ReadFailure when the input fails.
  std::optional<std::string_view> next();

  // The number of the line last returned; after the end, one past the last line.
  [[nodiscard]] LineNumber number() const { return number_; }

 private:
  // Appends the next chunk of input after what is kept; false at the end of the input.
  bool read_more();
  // Whether `held` bytes at begin_, no line feed among them, are more than a line holds.
  [[nodiscard]] bool overlong(std::size_t held) const;
  // The line of `length` bytes at begin_, which a line feed follows.
  std::string_view take_line(std::size_t length);

  ReadBytes read_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the first byte not yet returned
  std::size_t end_ = 0;    // one past the last byte read
  LineNumber number_ = 0;
  std::optional<bool> crlf_;  // how the first line ended
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_LINE_READER_H
