/*
 * Cuts a stream into lines out of one buffer, where begin_ and end_ bound the bytes read but not
 * yet returned. next() looks for a line feed there, has read_more() append input while it finds
 * none, and leaves the trimming to take_line(). The views returned point into the buffer, whose
 * bytes read_more() moves, so a line lasts only until the next call.
 */
#include "line_reader.h"

#include <algorithm>
#include <string>

#include "bad_transcript.h"

namespace diagram {

namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 16U;

std::string too_long() {
  return "a line end within " + std::to_string(LineReader::kMaxLineBytes) + " bytes";
}

}  // namespace

std::optional<std::string_view> LineReader::next() {
  ++number_;
  std::size_t searched = 0;  // bytes after begin_ known to hold no line feed
  for (;;) {
    const std::size_t held = end_ - begin_;
    const std::string_view read(buffer_.data(), end_);
    const std::size_t feed = read.find('\n', begin_ + searched);
    if (feed != std::string_view::npos) {
      return take_line(feed - begin_);
    }
    // Counted from begin_, so it still holds after read_more() moves the line to the front.
    searched = held;
    if (searched > kMaxLineBytes) {
      refuse(number_, too_long());
    }
    if (!read_more()) {
      if (searched == 0) {
        return std::nullopt;
      }
      refuse(number_, "a line end, found the end of the input inside the line");
    }
  }
}

std::string_view LineReader::take_line(std::size_t length) {
  std::string_view line = std::string_view(buffer_.data(), end_).substr(begin_, length);
  begin_ += length + 1;
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  // One chunk can bring the excess bytes and the line feed together, past the check in next().
  if (line.size() > kMaxLineBytes) {
    refuse(number_, too_long());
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
  in_.read(&buffer_[end_], static_cast<std::streamsize>(kChunkBytes));
  if (in_.bad()) {
    throw ReadFailure("cannot read the transcript from standard input");
  }
  const auto got = static_cast<std::size_t>(in_.gcount());
  end_ += got;
  // A short last chunk still counts; the read after it gets 0 bytes and reports the end.
  return got > 0;
}

}  // namespace diagram
