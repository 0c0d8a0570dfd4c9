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
// stays bounded whatever the input: the reader holds at most one line of up
// to kMaxLineBytes and two chunks read ahead. A line is taken whole (next(),
// refused past kMaxLineBytes, its line end not counted, wherever the line
// falls in the chunks), or as a stream of parts (start(), part(), drop()),
// as a line whose length the run's shape decides must be: then it may be as
// long as it is. Every line ends as the first one does, with LF or with
// CRLF, as the demo writes them all: a mix is an edited file. The last line
// may have lost its line end (an editor's or a paste's): it ends with the
// input.
class LineReader {
 public:
  // The longest line taken whole: room for a row of over 200,000 elements.
  static constexpr std::size_t kMaxLineBytes = std::size_t{4} << 20U;
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 16U;
  // What part() holds at least of a line that goes on: more than an address
  // and its blank, and more than a refusal quotes.
  static constexpr std::size_t kLookahead = 64;

  explicit LineReader(ReadBytes read) : read_(std::move(read)) {}

  // The next line, or none at the end of the input; valid until the next call.
  // Throws BadTranscript for a line too long or ended unlike the first, and
  // ReadFailure when the input fails.
  std::optional<std::string_view> next();

  // Takes `count` lines at once when the input goes on with exactly `lines`,
  // each ended by line_end(), at most kChunkBytes of them: lines known before
  // they are read, checked by one comparison. Follows a line taken whole
  // (next(), whole(), or this), and takes nothing when the input differs:
  // next() then reads on.
  bool next_are(std::string_view lines, LineNumber count);
  // How every line ends: "\n" or "\r\n", as the first; empty before it is read.
  [[nodiscard]] std::string_view line_end() const;

  // Starts the next line as a stream; false at the end of the input.
  bool start();
  // What is held of the line started and not dropped: the rest of the line
  // when ended(), else at least kLookahead bytes of it. Valid until the next call.
  [[nodiscard]] std::string_view part() const;
  // Whether part() runs to the line's end.
  [[nodiscard]] bool ended() const { return ended_; }
  // Drops `bytes` from the front of part() and reads on.
  void drop(std::size_t bytes);
  // The rest of the line started, taken whole as next() takes it.
  std::string_view whole();

  // Whether the rest of the input is blank lines alone (blanks, or nothing,
  // ended by LF or CRLF whatever the first line's end), as an editor or a
  // shell adds them after a file's last line: they carry nothing. Otherwise
  // the first line that holds more is the line read.
  bool only_blank_lines_left();
  // Whether the next line is blank (blanks, or nothing, before its line end)
  // or there is none, without taking it: how a run of lines whose number the
  // input alone decides is seen to end. A line longer than kMaxLineBytes is
  // not blank, so that taking it refuses it.
  bool at_blank_line_or_end();

  // The number of the line last started; after the end, one past the last line.
  [[nodiscard]] LineNumber number() const { return number_; }

 private:
  // Moves past the line taken, to the start of the next.
  void finish_line();
  // Whether the input goes on from begin_ with `bytes`, read into the buffer if need be.
  bool holds(std::string_view bytes);
  // Reads until the line's end is held or `most` bytes of it are; input that
  // ends inside the line ends it.
  void fill(std::size_t most);
  // Whether `held` bytes of a line, no line feed among them, are more than a line holds.
  [[nodiscard]] bool overlong(std::size_t held) const;
  // Ends the line at the line feed `length` bytes after begin_.
  void end_line(std::size_t length);
  // Ends the line with the input, which holds some of it: a carriage return
  // at its end is its line end when the lines end with CRLF.
  void end_with_input();
  // Appends the next chunk of input after what is kept; false at the end of the input.
  bool read_more();
  [[nodiscard]] std::size_t held() const { return end_ - begin_; }

  ReadBytes read_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;     // the first byte of the line not yet dropped
  std::size_t end_ = 0;       // one past the last byte read
  std::size_t searched_ = 0;  // bytes after begin_ known to hold no line feed
  bool ended_ = false;        // the line's end is held
  std::size_t body_ = 0;      // when ended_: the bytes after begin_ before the line end
  std::size_t line_end_ = 0;  // when ended_: the bytes of the line end, 0 (none held) to 2
  LineNumber number_ = 0;
  std::optional<bool> crlf_;      // how the first line ended
  bool either_line_end_ = false;  // only blank lines may be left: they may end either way
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_LINE_READER_H
