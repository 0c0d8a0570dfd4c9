// Transcripts as careless users carry them, read in this process: lines that
// lost their trailing blanks or gained some, a last line without its line
// end, blank lines after the last, a byte-order mark, UTF-16 and UTF-32, and
// rows longer than any line cap. What lost or gained nothing but blanks, a
// line end or a mark is drawn exactly as the original, in every form; what
// cannot be read says what to do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bad_transcript.h"
#include "captions.h"
#include "diagram_paths.h"
#include "diagram_support.h"
#include "drawing.h"
#include "line_reader.h"
#include "stepping.h"
#include "svg_diagram.h"
#include "text_diagram.h"
#include "transcript.h"

namespace {

using diagram::Captions;
using diagram::Language;

// Every fixture transcript (tests/diagram/fixtures), each of another shape or layout.
const std::vector<std::string> kFixtures = {"2x4",
                                            "3x5",
                                            "1x4_stops",
                                            "1x1_stops",
                                            "0x4_stops",
                                            "2x0_stops",
                                            "6x6_whole",
                                            "7x8_gaps",
                                            "3x4_next_block_lower",
                                            "2x4_4_byte_pointers",
                                            "2x4_side_by_side"};

std::string fixture(const std::string& name) {
  return diagram_test::read_file(std::string(kDiagramCases) + "/fixtures/" + name + ".txt");
}

// The run's SVG, text form and page, or the refusal's message.
std::string drawn(const std::string& transcript) {
  std::istringstream in(transcript);
  try {
    const diagram::Run run = diagram::parse_transcript(in);
    const Captions captions(Language::kEnglish);
    const diagram::Drawing drawing = diagram::drawing_of(run, captions, std::nullopt);
    return diagram::render_svg(drawing, captions) + diagram::render_text(drawing, captions) +
           diagram::render_page(run, captions);
  } catch (const diagram::BadTranscript& e) {
    return e.what();
  }
}

// Each line of text changed by edit(n, line), n from 1; the line ends are kept.
std::string edited(const std::string& text,
                   const std::function<std::string(std::size_t, std::string)>& edit) {
  std::string all;
  std::size_t n = 1;
  for (std::size_t start = 0; start < text.size(); ++n) {
    const std::size_t feed = text.find('\n', start);
    std::string line = text.substr(start, feed - start);
    const bool crlf = !line.empty() && line.back() == '\r';
    if (crlf) {
      line.pop_back();
    }
    all += edit(n, line) + (crlf ? "\r\n" : "\n");
    start = feed + 1;
  }
  return all;
}

// The line without the blanks at its end, as an editor that trims leaves it.
std::string trimmed(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string trim_all(const std::string& text) {
  return edited(text, [](std::size_t, const std::string& line) { return trimmed(line); });
}

// Line n without up to `blanks` of the blanks at its end.
std::string trim_line(const std::string& text, std::size_t n, std::size_t blanks) {
  return edited(text, [=](std::size_t at, const std::string& line) {
    const std::size_t trailing = line.size() - trimmed(line).size();
    return at == n ? line.substr(0, line.size() - std::min(blanks, trailing)) : line;
  });
}

// Every line with blanks added at its end, as a console pads a copied line to
// its window's width (sed 's/$/  /').
std::string pad_all(const std::string& text, std::size_t blanks) {
  return edited(
      text, [=](std::size_t, const std::string& line) { return line + std::string(blanks, ' '); });
}

// The text without its last `bytes` bytes.
std::string without_last(const std::string& text, std::size_t bytes) {
  return text.substr(0, text.size() - bytes);
}

// The transcript in UTF-16 or UTF-32 (code units of 2 or 4 bytes), as
// PowerShell's > and Out-File -Encoding UTF32 write it: each UTF-8 character
// (the demo's are at most three bytes) as one unit, the mark first when asked.
std::string in_units(const std::string& utf8, std::size_t unit_bytes, bool little_endian,
                     bool marked) {
  std::string out;
  const auto unit = [&](std::uint32_t code) {
    std::string bytes;
    for (std::size_t i = 0; i < unit_bytes; ++i) {
      bytes += static_cast<char>((code >> (8U * i)) & 0xFFU);
    }
    if (!little_endian) {
      std::reverse(bytes.begin(), bytes.end());
    }
    out += bytes;
  };
  if (marked) {
    unit(0xFEFF);
  }
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80U) {
      unit(byte);
      i += 1;
    } else {
      unit(((byte & 0x0FU) << 12U) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3FU) << 6U) |
           (static_cast<unsigned char>(utf8[i + 2]) & 0x3FU));
      i += 3;
    }
  }
  return out;
}

std::string utf16(const std::string& utf8, bool little_endian, bool marked) {
  return in_units(utf8, 2, little_endian, marked);
}

std::string utf32(const std::string& utf8, bool little_endian, bool marked) {
  return in_units(utf8, 4, little_endian, marked);
}

// A run of one row of `cols` elements, as a run on x86-64 Linux could write
// it: the storage line alone is longer than a line taken whole may be.
std::string one_wide_row(std::int64_t cols) {
  const std::string constructor = "\xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90";
  const auto element = [](std::int64_t p) {
    std::ostringstream hex;
    hex << std::hex << 0x7f0000000010 + 4 * p;
    return hex.str();
  };
  std::string text = "this2             7ffc2a3b4c50    \n" + constructor +
                     "2 arr2[]  : 55aa525c2eb8  55aa525c2ec8\n" + constructor +
                     "2 arr2    : 55aa525c2eb8  55aa525c2ec8\n" +
                     "this              55aa525c2eb8    " + constructor + "1 arr1   :  ";
  for (std::int64_t p = 0; p < cols; ++p) {
    text += element(p) + " ";
  }
  text += "\n";
  for (std::int64_t p = 0; p < cols; ++p) {
    const std::string n = std::to_string(p);
    for (const std::string& piece :
         {"-  k:0   p:" + n, "   cnt:" + n, "       main    55aa525c2eb8  " + element(p),
          "  " + n + "=\n"}) {
      text += piece;
    }
  }
  return text + std::string(36, '-') + "\nOut of index range\n";
}

const char* const kUtf16Le =
    "line 1: expected a transcript in UTF-8 or code page 949, found UTF-16 (little-endian): "
    "convert it with iconv -f UTF-16 -t UTF-8";

struct Careless {
  const char* what;
  std::function<std::string(const std::string&)> carried;  // from the fixture as the demo wrote it
  const char* refusal;                                     // nullptr: drawn exactly as the fixture
};

std::vector<Careless> careless() {
  return {
      {"every line trimmed", trim_all, nullptr},
      {"every line trimmed, ended by CRLF",
       [](const std::string& run) { return trim_all(diagram_test::with_crlf(run)); }, nullptr},
      {"the last blank of the first storage line gone",
       [](const std::string& run) { return trim_line(run, 4, 1); }, nullptr},
      {"two of the grid line's four blanks gone",
       [](const std::string& run) { return trim_line(run, 1, 2); }, nullptr},
      {"a UTF-8 byte-order mark", [](const std::string& run) { return "\xEF\xBB\xBF" + run; },
       nullptr},
      {"a byte-order mark and every line trimmed",
       [](const std::string& run) { return "\xEF\xBB\xBF" + trim_all(run); }, nullptr},
      {"two blanks added at every line's end",
       [](const std::string& run) { return pad_all(run, 2); }, nullptr},
      {"two blanks added at every line's end, CRLF",
       [](const std::string& run) { return pad_all(diagram_test::with_crlf(run), 2); }, nullptr},
      {"every line trimmed, then padded",
       [](const std::string& run) { return pad_all(trim_all(run), 3); }, nullptr},
      {"more blanks added at each line's end than the reader looks ahead",
       [](const std::string& run) { return pad_all(run, diagram::LineReader::kLookahead * 3); },
       nullptr},
      {"no line end after the last line",
       [](const std::string& run) { return without_last(run, 1); }, nullptr},
      {"no line end after the last line, CRLF",
       [](const std::string& run) { return without_last(diagram_test::with_crlf(run), 2); },
       nullptr},
      {"the last line's line feed lost, CRLF",
       [](const std::string& run) { return without_last(diagram_test::with_crlf(run), 1); },
       nullptr},
      {"a blank line at the end", [](const std::string& run) { return run + "\n"; }, nullptr},
      {"a blank line at the end, ended by LF after CRLF lines, as echo adds one",
       [](const std::string& run) { return diagram_test::with_crlf(run) + "\n"; }, nullptr},
      {"blank lines at the end, of blanks, ended either way, the last without its end",
       [](const std::string& run) { return run + "  \r\n\n   "; }, nullptr},
      {"padded, without its last line end, and a blank line",
       [](const std::string& run) { return without_last(pad_all(run, 2), 1) + "\n\n"; }, nullptr},
      {"UTF-16, little-endian",
       [](const std::string& run) { return utf16(diagram_test::in_utf8(run), true, true); },
       kUtf16Le},
      {"UTF-16, little-endian, CRLF",
       [](const std::string& run) {
         return utf16(diagram_test::with_crlf(diagram_test::in_utf8(run)), true, true);
       },
       kUtf16Le},
      {"UTF-16, big-endian",
       [](const std::string& run) { return utf16(diagram_test::in_utf8(run), false, true); },
       "line 1: expected a transcript in UTF-8 or code page 949, found UTF-16 (big-endian): "
       "convert it with iconv -f UTF-16 -t UTF-8"},
      {"UTF-16 with no byte-order mark",
       [](const std::string& run) { return utf16(diagram_test::in_utf8(run), true, false); },
       "line 1: expected a transcript in UTF-8 or code page 949, found UTF-16 (little-endian): "
       "convert it with iconv -f UTF-16LE -t UTF-8"},
      {"UTF-16 big-endian with no byte-order mark",
       [](const std::string& run) { return utf16(diagram_test::in_utf8(run), false, false); },
       "line 1: expected a transcript in UTF-8 or code page 949, found UTF-16 (big-endian): "
       "convert it with iconv -f UTF-16BE -t UTF-8"},
      // UTF-32's little-endian mark starts as UTF-16's: FF FE, then two zero bytes.
      {"UTF-32, little-endian, as Out-File -Encoding UTF32 writes it",
       [](const std::string& run) { return utf32(diagram_test::in_utf8(run), true, true); },
       "line 1: expected a transcript in UTF-8 or code page 949, found UTF-32 (little-endian): "
       "convert it with iconv -f UTF-32 -t UTF-8"},
      {"UTF-32, big-endian",
       [](const std::string& run) { return utf32(diagram_test::in_utf8(run), false, true); },
       "line 1: expected a transcript in UTF-8 or code page 949, found UTF-32 (big-endian): "
       "convert it with iconv -f UTF-32 -t UTF-8"},
      {"UTF-32, little-endian, with no byte-order mark",
       [](const std::string& run) { return utf32(diagram_test::in_utf8(run), true, false); },
       "line 1: expected a transcript in UTF-8 or code page 949, found UTF-32 (little-endian): "
       "convert it with iconv -f UTF-32LE -t UTF-8"},
      {"UTF-32, big-endian, with no byte-order mark",
       [](const std::string& run) { return utf32(diagram_test::in_utf8(run), false, false); },
       "line 1: expected a transcript in UTF-8 or code page 949, found UTF-32 (big-endian): "
       "convert it with iconv -f UTF-32BE -t UTF-8"},
      // Lost more than blanks: the refusal names the first piece missing that is not blank.
      {"the grid line cut after its first word",
       [](const std::string& run) {
         return edited(run, [](std::size_t n, const std::string& line) {
           return n == 1 ? line.substr(0, 7) : line;
         });
       },
       "line 1: expected the grid's line \"this2             <the grid's address>    \", found "
       "the end of the line where <the grid's address> belongs"},
  };
}

TEST(DiagramCarelessTranscriptTest, IsDrawnAsTheOriginalOrRefusedSayingWhatToDo) {
  for (const std::string& name : kFixtures) {
    const std::string original = fixture(name);
    const std::string expected = drawn(original);
    ASSERT_EQ(expected.rfind("line ", 0), std::string::npos) << name << ": " << expected;
    for (const Careless& c : careless()) {
      const std::string got = drawn(c.carried(original));
      if (c.refusal == nullptr) {
        EXPECT_TRUE(got == expected) << name << ", " << c.what << ": " << got.substr(0, 200);
      } else {
        EXPECT_EQ(got, c.refusal) << name << ", " << c.what;
      }
    }
  }
}

// A row longer than the longest line taken whole is read as it comes; a line
// that is no storage line is still held to that cap.
TEST(DiagramCarelessTranscriptTest, RowsOfAnyLengthAreRead) {
  constexpr std::int64_t kCols = 400000;  // 13 bytes an address: over 5 MB
  const std::string wide = one_wide_row(kCols);
  ASSERT_GT(wide.find('\n', wide.find("arr1")), diagram::LineReader::kMaxLineBytes);
  std::istringstream in(wide);
  const diagram::Run run = diagram::parse_transcript(in);
  EXPECT_EQ(run.rows, 1);
  EXPECT_EQ(run.cols, kCols);
  EXPECT_TRUE(run.stopped());
  // One address out of step deep in the line is named with its index.
  const std::string out_of_step = wide.substr(0, wide.find("7f0000061a94 ")) + "7f0000061a98 " +
                                  wide.substr(wide.find("7f0000061a94 ") + 13);
  EXPECT_EQ(drawn(out_of_step),
            "line 4: expected the address of row 0's element 100001 one int (4 bytes) after "
            "element 100000's, 7f0000061a94, found 7f0000061a98");
  // So is one cell line deep among those the reader compares a few kilobytes at a time.
  const std::string wrong_value = "  300000=\n";
  const std::string wrong_cell = wide.substr(0, wide.find(wrong_value)) + "  300001=\n" +
                                 wide.substr(wide.find(wrong_value) + wrong_value.size());
  EXPECT_EQ(drawn(wrong_cell),
            "line 300005: expected the value just stored in row 0's element 300000, 300000, found "
            "300001");
  // Read as it comes, the line keeps the rules of every line: its end, which the
  // end of the input may be, and the line end of the first line.
  std::string wide_crlf;
  for (const char c : wide) {
    if (c == '\n') {
      wide_crlf += '\r';
    }
    wide_crlf += c;
  }
  std::istringstream crlf(wide_crlf);
  EXPECT_EQ(diagram::parse_transcript(crlf).cols, kCols);
  const std::string storage_line = wide.substr(0, wide.find('\n', wide.find("arr1")));
  EXPECT_EQ(drawn(storage_line).substr(0, 39), "line 5: expected row 1's storage line \"");
  EXPECT_EQ(
      drawn(edited(wide, [](std::size_t n,
                            const std::string& line) { return n == 4 ? line + "\r" : line; })),
      "line 4: expected a line ended by LF, as line 1 is, found CRLF");
  const std::string bad_last = storage_line.substr(0, storage_line.size() - 2) + "X\n";
  EXPECT_EQ(drawn(bad_last).substr(0, 24), "line 4: expected row 0's");
  EXPECT_NE(drawn(bad_last).find(R"(found "X" where <its element addresses> belongs)"),
            std::string::npos);
}

}  // namespace
