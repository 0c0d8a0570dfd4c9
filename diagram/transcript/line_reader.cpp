/*
 * Cuts a byte source into lines inside one buffer, where begin_ and end_ bound the bytes still
 * held. start steps past the former line and calls fill, which looks for a line feed and reads
 * more until it has the line's end or enough bytes. end_line or end_with_input then sets the
 * lengths that part and finish_line rely on. Views handed out point into that buffer, so a later
 * read can move or free what they show.
 */
#include "line_reader.h"

#include <algorithm>

#include "bad_transcript.h"
#include "phrases.h"

namespace diagram {

std::optional<std::string_view> LineReader::next() {
  if (!start()) {
    return std::nullopt;
  }
  return whole();
}

bool LineReader::next_are(std::string_view lines, LineNumber count) {
  if (!crlf_ || lines.size() > kChunkBytes) {
    return false;
  }
  finish_line();
  if (!holds(lines)) {
    return false;
  }
  // Taken: the last of them is the line just read, of which nothing is left.
  number_ += count;
  // finish_line left body_ and line_end_ at 0, so with ended_ set the next finish_line moves
  // begin_ no further.
  begin_ += lines.size();
  ended_ = true;
  return true;
}

std::string_view LineReader::line_end() const {
  if (!crlf_) {
    return {};
  }
  return *crlf_ ? "\r\n" : "\n";
}

bool LineReader::start() {
  finish_line();
  ++number_;
  fill(kChunkBytes);
  return ended_ || held() > 0;
}

std::string_view LineReader::part() const {
  return std::string_view(buffer_.data(), end_).substr(begin_, ended_ ? body_ : held());
}

void LineReader::drop(std::size_t bytes) {
  begin_ += bytes;
  if (ended_) {
    body_ -= bytes;
    return;
  }
  // searched_ counts from begin_ and must shrink with it: after 100 bytes searched, dropping 30
  // leaves 70 that need no second search.
  searched_ -= std::min(searched_, bytes);
  fill(kChunkBytes);
}

std::string_view LineReader::whole() {
  // The two extra bytes leave room for CR and LF after a line of the greatest length.
  fill(kMaxLineBytes + 2);
  if (!ended_ || body_ > kMaxLineBytes) {
    refuse(number_, phrase::line_end_within(kMaxLineBytes));
  }
  return part();
}

void LineReader::finish_line() {
  if (ended_) {
    begin_ += body_ + line_end_;
  }
  ended_ = false;
  body_ = 0;
  line_end_ = 0;
  searched_ = 0;
}

// A mismatch loses nothing: begin_ stays put and the bytes read remain in the buffer for next().
bool LineReader::holds(std::string_view bytes) {
  while (held() < bytes.size()) {
    if (!read_more()) {
      return false;
    }
  }
  return std::string_view(buffer_.data(), end_).compare(begin_, bytes.size(), bytes) == 0;
}

void LineReader::fill(std::size_t most) {
  while (!ended_) {
    const std::size_t feed = std::string_view(buffer_.data(), end_).find('\n', begin_ + searched_);
    if (feed != std::string_view::npos) {
      end_line(feed - begin_);
      return;
    }
    searched_ = held();
    // Only whole() asks for more than kMaxLineBytes, so a line taken in parts is not stopped for
    // its length.
    if (searched_ >= most || (most > kMaxLineBytes && overlong(searched_))) {
      return;
    }
    if (!read_more()) {
      // With nothing held there is no last line to end: ended_ stays false and start() reports the
      // end of the input.
      if (searched_ > 0) {
        end_with_input();
      }
      return;
    }
  }
}

bool LineReader::overlong(std::size_t held) const {
  // Past kMaxLineBytes, only a carriage return may still be the line's end.
  return held > kMaxLineBytes + 1 ||
         (held == kMaxLineBytes + 1 && buffer_[begin_ + kMaxLineBytes] != '\r');
}

void LineReader::end_line(std::size_t length) {
  // For "ab" ended by CRLF, length is 3, body_ becomes 2 and line_end_ 2.
  const bool crlf = length > 0 && buffer_[begin_ + length - 1] == '\r';
  ended_ = true;
  body_ = crlf ? length - 1 : length;
  line_end_ = crlf ? 2 : 1;
  if (!crlf_) {
    crlf_ = crlf;
  }
  if (crlf != *crlf_ && !either_line_end_) {
    refuse(number_, phrase::same_line_end(*crlf_, 1));
  }
}

void LineReader::end_with_input() {
  const std::size_t length = held();
  const bool carriage_return = crlf_.value_or(false) && buffer_[begin_ + length - 1] == '\r';
  ended_ = true;
  body_ = carriage_return ? length - 1 : length;
  line_end_ = length - body_;
}

bool LineReader::only_blank_lines_left() {
  either_line_end_ = true;
  while (const std::optional<std::string_view> line = next()) {
    if (line->find_first_not_of(' ') != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool LineReader::at_blank_line_or_end() {
  finish_line();
  for (std::size_t i = 0; i <= kMaxLineBytes; ++i) {
    if (i == held() && !read_more()) {
      return true;
    }
    // Indexed from begin_ afresh each time, because read_more may move the line to the buffer's
    // front.
    const char c = buffer_[begin_ + i];
    if (c == '\n') {
      return true;
    }
    if (c == '\r') {
      // The byte after the carriage return may lie in the next chunk; if the input ends there, the
      // line counts as blank.
      return (i + 1 < held() || read_more()) ? buffer_[begin_ + i + 1] == '\n' : true;
    }
    if (c != ' ') {
      return false;
    }
  }
  return false;
}

bool LineReader::read_more() {
  // Where a chunk no longer fits after what is held, keep only the line being
  // read, at the front, with room for two: a read that gives less than asked
  // (a pipe, a terminal) then moves the line once for each chunk read, not
  // once for each read.
  if (buffer_.size() - end_ < kChunkBytes) {
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
    end_ -= begin_;
    begin_ = 0;
    buffer_.resize(std::max(buffer_.size(), end_ + 2 * kChunkBytes));
  }
  const std::size_t got = read_(&buffer_[end_], kChunkBytes);
  end_ += got;
  return got > 0;
}

}  // namespace diagram
