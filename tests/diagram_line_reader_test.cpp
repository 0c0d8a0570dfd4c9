// The line reader, in this process: line ends as the first line ends, blank
// lines at the end, and the line cap wherever a line falls against the
// reader's chunks.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bad_transcript.h"
#include "line_reader.h"

namespace {

using diagram::LineReader;

// Reads text in the chunks a reader asks for, as a stream or a file gives them.
diagram::ReadBytes bytes_of(const std::string& text) {
  return [&text, at = std::size_t{0}](char* into, std::size_t most) mutable {
    const std::size_t got = std::min(most, text.size() - at);
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(at), got, into);
    at += got;
    return got;
  };
}

// Reads text a byte at a time, as a terminal may give it.
diagram::ReadBytes byte_by_byte(const std::string& text) {
  return [&text, at = std::size_t{0}](char* into, std::size_t most) mutable {
    const std::size_t got = std::min({most, std::size_t{1}, text.size() - at});
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(at), got, into);
    at += got;
    return got;
  };
}

// Every line of text, or the refusal that ends the reading.
std::vector<std::string> lines_of(const std::string& text, bool byte_by_byte_reads = false) {
  LineReader reader(byte_by_byte_reads ? byte_by_byte(text) : bytes_of(text));
  std::vector<std::string> lines;
  try {
    while (const std::optional<std::string_view> line = reader.next()) {
      lines.emplace_back(line->size() > 20 ? std::to_string(line->size()) + " bytes" : *line);
    }
  } catch (const diagram::BadTranscript& e) {
    lines.emplace_back(e.what());
  }
  return lines;
}

using Lines = std::vector<std::string>;

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string all;
  for (const std::string_view part : parts) {
    all += part;
  }
  return all;
}

TEST(DiagramLineReaderTest, LinesEndAsTheFirstOneDoes) {
  struct Case {
    const char* text = "";
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\n\n", {"", ""}},
      // The last line may have lost its line end: it ends with the input.
      {"a\nb", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r", {"a", "b"}},  // the carriage return of a CRLF whose line feed is lost
      {"a\nb\r", {"a", "b\r"}},  // in lines ended by LF, one of the line's own bytes
      {"a\nb\r\n", {"a", "line 2: expected a line ended by LF, as line 1 is, found CRLF"}},
      {"a\r\nb\n", {"a", "line 2: expected a line ended by CRLF, as line 1 is, found LF"}},
      {"a\rb\n", {"a\rb"}},  // a carriage return inside a line is the line's own byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lines_of(c.text), c.lines) << c.text;
    EXPECT_EQ(lines_of(c.text, true), c.lines) << c.text << ", a byte at a time";
  }
}

// Reads that give a byte at a time read a line as long as the cap in about
// the time it takes to read it: the line already held moves once a chunk.
TEST(DiagramLineReaderTest, ALongLineIsReadAByteAtATime) {
  const std::string text = std::string(LineReader::kMaxLineBytes, 'f') + "\nz\n";
  EXPECT_EQ(lines_of(text, true),
            (Lines{std::to_string(LineReader::kMaxLineBytes) + " bytes", "z"}));
}

// After the last line, blank lines alone are left, ended either way, or the
// first line that holds more is the one read.
TEST(DiagramLineReaderTest, BlankLinesAtTheEndAreEndedEitherWay) {
  struct Case {
    const char* text = "";
    bool only_blank = true;
    diagram::LineNumber number = 0;  // the line read last
  };
  const std::vector<Case> cases = {
      {"a\n", true, 2},       {"a\n\n", true, 3},        {"a\n\r\n  \n", true, 4},
      {"a\r\n\n", true, 3},   {"a\r\n \r\n  ", true, 4}, {"a\n\nb\n", false, 3},
      {"a\n \t\n", false, 2}, {"a\r\nb\n", false, 2},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    LineReader reader(bytes_of(text));
    ASSERT_EQ(reader.next(), std::optional<std::string_view>("a")) << c.text;
    EXPECT_EQ(reader.only_blank_lines_left(), c.only_blank) << c.text;
    EXPECT_EQ(reader.number(), c.number) << c.text;
  }
}

// A line of exactly the cap is read and one byte more is refused, wherever the
// line falls against the reader's chunks: here the first byte of its line end
// lies from two bytes before a chunk's last byte to two bytes after it.
TEST(DiagramLineReaderTest, TheLineCapCountsTheSameBytesWhereverTheLineFalls) {
  constexpr std::size_t kCap = LineReader::kMaxLineBytes;
  constexpr std::size_t kChunk = LineReader::kChunkBytes;
  constexpr std::size_t kChunkLast = (kCap / kChunk + 1) * kChunk - 1;
  const std::string capped = std::to_string(kCap) + " bytes";
  const std::string refused =
      "line 2: expected a line end within " + std::to_string(kCap) + " bytes";
  for (const std::string end : {"\n", "\r\n"}) {
    for (std::size_t at = kChunkLast - 2; at <= kChunkLast + 2; ++at) {
      // A first line, then the long one from `at - kCap` on.
      const std::size_t before = at - kCap - end.size();
      const std::string first(before, 'a');
      const std::string first_read = std::to_string(before) + " bytes";
      const std::string what = joined({end == "\n" ? "LF" : "CRLF", ", line end at byte ",
                                       std::to_string(at % kChunk), " of a chunk"});
      EXPECT_EQ(lines_of(joined({first, end, std::string(kCap, 'f'), end, "z", end})),
                (Lines{first_read, capped, "z"}))
          << what;
      EXPECT_EQ(lines_of(joined({first, end, std::string(kCap + 1, 'f'), end})),
                (Lines{first_read, refused}))
          << what;
    }
  }
}

}  // namespace
