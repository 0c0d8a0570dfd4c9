#include "line_reader.h"

#include <algorithm>

#include "bad_transcript.h"
#include "phrases.h"

namespace diagram {

std::optional<std::string_view> LineReader::next() {
  ++number_;
  std::size_t searched = 0;  // bytes after begin_ known to hold no line feed
  for (;;) {
    const std::string_view read(buffer_.data(), end_);
    const std::size_t feed = read.find('\n', begin_ + searched);
    if (feed != std::string_view::npos) {
      return take_line(feed - begin_);
    }
    searched = end_ - begin_;
    if (overlong(searched)) {
      refuse(number_, phrase::line_end_within(kMaxLineBytes));
    }
    if (!read_more()) {
      if (searched == 0) {
        return std::nullopt;
      }
      refuse(number_, phrase::line_end_before_end_of_input());
    }
  }
}

bool LineReader::overlong(std::size_t held) const {
  // Past kMaxLineBytes, only a carriage return may still be the line's end.
  return held > kMaxLineBytes + 1 ||
         (held == kMaxLineBytes + 1 && buffer_[begin_ + kMaxLineBytes] != '\r');
}

std::string_view LineReader::take_line(std::size_t length) {
  std::string_view line = std::string_view(buffer_.data(), end_).substr(begin_, length);
  begin_ += length + 1;
  const bool crlf = !line.empty() && line.back() == '\r';
  if (crlf) {
    line.remove_suffix(1);
  }
  if (line.size() > kMaxLineBytes) {
    refuse(number_, phrase::line_end_within(kMaxLineBytes));
  }
  if (!crlf_) {
    crlf_ = crlf;
  }
  if (crlf != *crlf_) {
    refuse(number_, phrase::same_line_end(*crlf_, 1));
  }
  return line;
}

bool LineReader::read_more() {
  // Keep only the line being read, at the front, then read a chunk after it.
  std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_),
            buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
  end_ -= begin_;
  begin_ = 0;
  buffer_.resize(std::max(buffer_.size(), end_ + kChunkBytes));
  const std::size_t got = read_(&buffer_[end_], kChunkBytes);
  end_ += got;
  return got > 0;
}

}  // namespace diagram
