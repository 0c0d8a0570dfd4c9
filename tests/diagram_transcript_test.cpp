// The parser in this process, against the diagram library: one table of
// transcripts, each accepted or refused at the named line with the exact
// message. Most are edits of runs of the demo recorded on x86-64 Linux, with
// glibc's allocator (tests/reading/glibc_3x5.txt) and with jemalloc's
// (jemalloc_2x4.txt); two are written as other builds print their runs: one
// for Windows, whose later block lies lower and whose lines end with CRLF
// (windows_2x4.txt), and one with 4-byte pointers (pointer4_2x4.txt). Their
// bytes are built into this test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "address.h"
#include "bad_transcript.h"
#include "diagram_fixtures.h"
#include "diagram_support.h"
#include "line_reader.h"
#include "scanner.h"
#include "transcript.h"

namespace {

using diagram::Address;
using diagram_test::verdict;

// One line of a transcript and the line end after it.
struct Line {
  // The line's bytes without its line end. Blanks before the end stay here, so padding such as "
  // " before a CRLF is part of the body, and an edit that replaces text can't touch the line end.
  std::string body;
  // "\n", "\r\n", or empty for a last line that has no line end. Kept apart from the body so that
  // one line's end can be changed without disturbing its words.
  std::string end;
};

// A transcript as lines, each with its own line end, changed one edit at a time.
class Edited {
 public:
  // Cuts the text after each line feed. The loop stops once start reaches the end of the text, so
  // empty text gives no lines, and text that ends with a line feed gives no extra empty line after
  // it.
  explicit Edited(const std::string& text) {
    for (std::size_t start = 0; start < text.size();) {
      // With no further line feed, the rest of the text is the last line and its end stays empty.
      // Otherwise the line feed belongs to the line it ends, hence feed + 1.
      const std::size_t feed = text.find('\n', start);
      const std::size_t end = feed == std::string::npos ? text.size() : feed + 1;
      std::string line = text.substr(start, end - start);
      // The length of the body: two bytes less for CRLF, one less for a lone LF, and the whole
      // line when it has neither. For "ab\r\n", 4 - 2 = 2. The line holds at least one byte here,
      // because start is below the text's size, so back() has something to read.
      const std::size_t body =
          line.size() -
          (line.size() >= 2 && line[line.size() - 2] == '\r' ? 2 : (line.back() == '\n' ? 1 : 0));
      lines_.push_back({line.substr(0, body), line.substr(body)});
      // The next line starts right after this one's line end, so the pieces together cover every
      // byte of the text once, and text() without edits gives the input back unchanged.
      start = end;
    }
  }
  // Every `from` in lines first to last (from 1; 0 for the last line) becomes `to`.
  Edited& replace(const std::string& from, const std::string& to, std::size_t first = 1,
                  std::size_t last = 0) {
    // Here 0 for last stands for the number of lines, so the defaults cover the whole transcript.
    // A line number past the end makes at() throw instead of quietly changing nothing.
    for (std::size_t n = first; n <= (last == 0 ? lines_.size() : last); ++n) {
      // The search is for bytes inside one body, not for whole words: a prefix such as "5757a1e"
      // changes every address in the range that starts with it, which moves a whole block in one
      // edit. To change a single address on a crowded line, callers include its trailing blank or
      // narrow the lines.
      std::string& body = lines_.at(n - 1).body;
      // The search goes on after the text just put in, so a replacement that contains what it
      // replaces is not replaced again. "Array2" becoming "Array2  x", or "ffd1c2a8" becoming
      // "1ffd1c2a8", would otherwise be found in its own result and the loop would not end.
      for (std::size_t at = body.find(from); at != std::string::npos;
           at = body.find(from, at + to.size())) {
        body.replace(at, from.size(), to);
      }
    }
    // Each edit returns the same object, so edits chain and apply from left to right. A later edit
    // sees the result of the earlier ones, which matters where one replacement's result looks like
    // another's target.
    return *this;
  }
  // Line n (from 1) becomes body.
  Edited& set_line(std::size_t n, const std::string& body) {
    // Only the body is replaced. The old line end stays, so a transcript keeps its single kind of
    // line end and is judged on the new words alone.
    lines_.at(n - 1).body = body;
    return *this;
  }
  Edited& swap_lines(std::size_t one, std::size_t other) {
    // The whole lines trade places, line ends included, and both numbers count from 1.
    std::swap(lines_.at(one - 1), lines_.at(other - 1));
    return *this;
  }
  // Only the first n lines are left.
  Edited& first_lines(std::size_t n) {
    // n is meant to be no more than the lines there are: a larger n would add lines with neither
    // body nor end, which text() writes as nothing.
    lines_.resize(n);
    return *this;
  }
  Edited& end_line(std::size_t n, const std::string& end) {
    // An empty end on the last line makes a transcript without its final line end. On an earlier
    // line it would join that line to the next one in text(), and every line number after it would
    // shift.
    lines_.at(n - 1).end = end;
    return *this;
  }
  // This sets the last line's end too, even if it had none. An exception for one line therefore
  // has to come after this call, as in end_every_line("\r\n").end_line(28, "\n"); the other way
  // round, the exception would be overwritten.
  Edited& end_every_line(const std::string& end) {
    for (Line& line : lines_) {
      line.end = end;
    }
    return *this;
  }
  // Joins the lines with the ends they hold now and leaves the object as it is, adding no line end
  // of its own.
  [[nodiscard]] std::string text() const {
    std::string all;
    for (const Line& line : lines_) {
      all += line.body + line.end;
    }
    return all;
  }

 private:
  // Line n of the transcript is at index n - 1. The edits take line numbers from 1 because the
  // parser's messages count that way, so a number in an edit can be compared directly with the one
  // in the expected verdict.
  std::vector<Line> lines_;
};

// The two words a transcript writes in Korean, as bytes in both encodings: nine bytes each in
// UTF-8, six each in code page 949. The recorded glibc run holds the code page 949 form, while the
// expected messages quote the words in UTF-8 whatever the input's encoding.
const std::string kConstructorUtf8 = "\xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90";
const std::string kDestructorUtf8 = "\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90";
const std::string kConstructorCp949 = "\xBB\xFD\xBC\xBA\xC0\xDA";
const std::string kDestructorCp949 = "\xBC\xD2\xB8\xEA\xC0\xDA";

// Line n of a transcript in UTF-8 instead of code page 949, or the whole of it.
Edited& in_utf8(Edited& run, std::size_t first = 1, std::size_t last = 0) {
  // Works by swapping the code page 949 bytes of both words, so it does nothing to lines that are
  // in UTF-8 already. It changes the run it is given and takes it by non-const reference, so
  // callers need a named Edited, not a temporary.
  return run.replace(kConstructorCp949, kConstructorUtf8, first, last)
      .replace(kDestructorCp949, kDestructorUtf8, first, last);
}

// 4 x 1048576 = 4194304, the number that the refusal of the endless line names in its message. If
// the reader's cap changes, this constant and that message have to change together.
constexpr std::size_t kMaxLineBytes = std::size_t{4} << 20U;
// More than the reader holds of a line at once: three of its 64 KiB chunks.
constexpr std::size_t kChunks = std::size_t{3} << 16U;

// The verdict expected for these bytes quotes the first of them, so the seed and the modulo are
// part of that expectation. Changing either gives other bytes, and the message in the table must
// then be worked out again.
std::string random_bytes() {
  std::mt19937 generator(20240611);  // NOLINT(cert-msc51-cpp): the same bytes every time
  std::string bytes(4096, '\0');
  // mt19937's numbers are the same everywhere; a distribution's are not.
  std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(generator() % 256U); });
  return bytes;
}

// One row of the table that the test walks: how to make a transcript, and the single answer the
// parser must give to it.
struct Reading {
  // Printed when the row fails. It is the only thing that tells which of the many transcripts was
  // misread, so it should be different for each row.
  const char* what;
  // A function, not a string, so that each transcript is built when the test reaches its row. The
  // multi-megabyte line and the long padded ones are then not all held at once.
  std::function<std::string()> transcript;
  // Compared as a whole, so a change of wording in the parser's messages fails here just as a
  // wrong line number does.
  std::string verdict;  // "accepted", or the message: "line N: expected ..."
};

// The recorded glibc run, 3 x 5 with 8-byte pointers: the grid at 7ffde8ebb1b0,
// rows 0 to 2 at 562620fdaeb8, ...ec8 and ...ed8, blocks at 562620fdbf00, ...f20, ...f40.
Edited glibc() { return Edited(fixtures::kGlibc3x5); }
// A run with 4-byte pointers, 2 x 4: the grid at ffd1c2a8, rows at 5757a1a4 and
// 5757a1ac, blocks at 5757a1c0 and 5757a1e0.
Edited pointer4() { return Edited(fixtures::kPointer4x2x4); }

// The glibc run as it ends when Setlen runs out of memory after `made` rows got
// their blocks: its header, their storage lines, then `destroyed` rows' lines
// as the grid's constructor unwinds, each ended by `end`.
std::string out_of_memory(std::size_t made, std::size_t destroyed, const std::string& end = "\n",
                          const std::string& word = kDestructorCp949) {
  std::string text = glibc().first_lines(3 + made).text();
  // word and end apply to the destruction lines only. The lines taken from the recorded run keep
  // code page 949 and LF, so a caller that wants one encoding and one line end throughout must
  // edit the result.
  const std::string line = word + "1 Array1" + end;
  // destroyed may be larger than the recorded run's three rows, because the header gives the
  // addresses of rows 0 and 1 only and does not say how many rows there are. It may also be too
  // small, which makes an unwinding cut short.
  for (std::size_t i = 0; i < destroyed; ++i) {
    text += line;
  }
  return text;
}

std::vector<Reading> readings() {
  return {
      // Runs that are drawn, however their allocator placed the blocks.
      {"a real run", [] { return glibc().text(); }, "accepted"},
      {"blocks side by side (jemalloc)", [] { return fixtures::kJemalloc2x4; }, "accepted"},
      {"a later block lower, CRLF (Windows)", [] { return fixtures::kWindows2x4; }, "accepted"},
      {"4-byte pointers", [] { return pointer4().text(); }, "accepted"},
      {"every word in UTF-8",
       [] {
         // The run needs a name because in_utf8 takes a reference that a temporary can't bind to.
         Edited run = glibc();
         return in_utf8(run).text();
       },
       "accepted"},
      {"every line ended by CRLF", [] { return glibc().end_every_line("\r\n").text(); },
       "accepted"},

      // Out of memory in Setlen: the rows made so far, then every row destroyed as the
      // grid's constructor unwinds, and no line of the grid's.
      {"out of memory in the last row's Setlen", [] { return out_of_memory(2, 3); }, "accepted"},
      {"out of memory in row 0's Setlen", [] { return out_of_memory(0, 3); }, "accepted"},
      {"out of memory with rows after the one that failed", [] { return out_of_memory(2, 100); },
       "accepted"},
      {"an unwinding padded, in UTF-8 and CRLF, its last line without its line end",
       [] {
         Edited run(out_of_memory(1, 3, "  \r\n", kDestructorUtf8));
         return in_utf8(run).end_every_line("\r\n").end_line(7, "").text();
       },
       "accepted"},
      {"blank lines after an unwinding, ended either way",
       [] { return out_of_memory(2, 3) + "\r\n  \n"; }, "accepted"},
      {"an unwinding cut short", [] { return out_of_memory(2, 2); },
       "line 8: expected another destruction line \"\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90"
       "1 Array1\": row 2's Setlen ran out of memory, so the unwinding destroys rows 0 to 2 at "
       "least, one line each, found the end of the input"},
      {"an unwinding cut short by a blank line",
       [] { return out_of_memory(2, 2) + "\n" + kDestructorCp949 + "1 Array1\n"; },
       "line 8: expected another destruction line \"\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90"
       "1 Array1\": row 2's Setlen ran out of memory, so the unwinding destroys rows 0 to 2 at "
       "least, one line each, found the end of the line where \xEC\x86\x8C\xEB\xA9\xB8\xEC"
       "\x9E\x90 belongs"},
      {"an unwinding cut short by another line", [] { return out_of_memory(2, 2) + "extra\n"; },
       "line 8: expected another destruction line \"\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90"
       "1 Array1\": row 2's Setlen ran out of memory, so the unwinding destroys rows 0 to 2 at "
       "least, one line each, found \"extra\" where \xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90 "
       "belongs"},
      {"the grid's destruction line where an unwinding begins",
       [] { return glibc().first_lines(5).text() + kDestructorCp949 + "2 Array2\n"; },
       "line 6: expected a row's destruction line \"\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90"
       "1 Array1\", one for every row as the grid's constructor unwinds when Setlen runs out of "
       "memory, found \"2 Array2\" where \"1 Array1\" belongs"},
      {"an unwinding in UTF-8 after a header in code page 949",
       [] { return out_of_memory(2, 3, "\n", kDestructorUtf8); },
       "line 6: expected \xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90 in code page 949, as line 2 "
       "writes its Korean word, found it in UTF-8"},
      {"a line after an unwinding", [] { return out_of_memory(2, 3) + "extra\n"; },
       "line 9: expected the end of the input after row 0's destruction line"},
      {"the demo's message on standard error after an unwinding",
       [] {
         return out_of_memory(2, 3) +
                "array2d_demo: not enough memory for a 3 x 5 grid (std::bad_alloc)\n";
       },
       "line 9: expected the end of the input after row 0's destruction line, found the demo's "
       "message on standard error, which is no part of its transcript: save standard output "
       "alone (array2d_demo > run.txt)"},
      {"an unwinding of rows that would reach past the top of the address space",
       [] {
         return Edited(out_of_memory(0, 5))
             .replace("562620fdaeb8  562620fdaec8", "ffffffffffffffc0  ffffffffffffffd0")
             .text();
       },
       "line 4: expected row 4's object below the top of the address space"},

      // The grid and the row array are objects of their own.
      {"the grid at row 0's block",
       [] { return glibc().replace("7ffde8ebb1b0", "562620fdbf00").text(); },
       "line 4: expected row 0's block (562620fdbf00 to 562620fdbf13) apart from the grid "
       "(562620fdbf00 to 562620fdbf0f), found them overlapping"},
      {"the grid sharing row 1's block's last int",
       [] { return glibc().replace("7ffde8ebb1b0", "562620fdbf30").text(); },
       "line 5: expected row 1's block (562620fdbf20 to 562620fdbf33) apart from the grid "
       "(562620fdbf30 to 562620fdbf3f), found them overlapping"},
      {"the grid at the row array",
       [] { return glibc().replace("7ffde8ebb1b0", "562620fdaeb8").text(); },
       "line 2: expected the row array with new[]'s count before it (562620fdaeb0 to "
       "562620fdaee7) apart from the grid (562620fdaeb8 to 562620fdaec7), found them "
       "overlapping"},
      // Array1D has a destructor: new[] keeps its count in the word before row 0.
      {"the grid on new[]'s count",
       [] { return glibc().replace("7ffde8ebb1b0", "562620fdaea8").text(); },
       "line 2: expected the row array with new[]'s count before it (562620fdaeb0 to "
       "562620fdaee7) apart from the grid (562620fdaea8 to 562620fdaeb7), found them "
       "overlapping"},
      {"the grid just before new[]'s count",
       [] { return glibc().replace("7ffde8ebb1b0", "562620fdaea0").text(); }, "accepted"},
      {"the row array one pointer above address 0, its count at 0",
       [] {
         // The addresses are hexadecimal, so 8, 18 and 28 keep the rows 16 bytes apart. 8 is not
         // null and is aligned for 8-byte pointers, which leaves only the count in the word before
         // it, at 8 - 8 = 0, as the reason to refuse.
         return glibc()
             .replace("562620fdaeb8", "8")
             .replace("562620fdaec8", "18")
             .replace("562620fdaed8", "28")
             .text();
       },
       "line 2: expected the row array more than 8 bytes above address 0, for new[] keeps its "
       "count in the pointer-wide word before it, found 8"},
      {"the row array on row 0's block",
       [] {
         return pointer4().replace("5757a1a4", "5757a1c0").replace("5757a1ac", "5757a1c8").text();
       },
       "line 4: expected row 0's block (5757a1c0 to 5757a1cf) apart from the row array with "
       "new[]'s count before it (5757a1bc to 5757a1cf), found them overlapping"},
      {"the grid at an odd address",
       [] { return glibc().replace("7ffde8ebb1b0", "7ffde8ebb1b1").text(); },
       "line 1: expected the grid at an address aligned for 8-byte pointers, found 7ffde8ebb1b1"},
      {"the grid aligned for an int only",
       [] { return glibc().replace("7ffde8ebb1b0", "7ffde8ebb1b4").text(); },
       "line 1: expected the grid at an address aligned for 8-byte pointers, found 7ffde8ebb1b4"},
      {"the grid at 0", [] { return glibc().replace("7ffde8ebb1b0", "0").text(); },
       "line 1: expected the grid at an address other than 0, the null pointer"},
      {"the grid at the last address",
       [] { return glibc().replace("7ffde8ebb1b0", "ffffffffffffffff").text(); },
       "line 1: expected the grid at an address aligned for 8-byte pointers, found "
       "ffffffffffffffff"},
      {"the grid past the top of the address space",
       [] { return glibc().replace("7ffde8ebb1b0", "fffffffffffffff8").text(); },
       "line 1: expected the grid below the top of the address space"},

      // No null object.
      {"the row array at 0",
       [] { return glibc().replace("562620fdaeb8  562620fdaec8", "0  10", 2, 2).text(); },
       "line 2: expected the row array at an address other than 0, the null pointer"},
      {"row 0's block at 0",
       [] {
         return glibc()
             .replace("562620fdbf00 562620fdbf04 562620fdbf08 562620fdbf0c 562620fdbf10 ",
                      "0 4 8 c 10 ", 4, 4)
             .text();
       },
       "line 4: expected row 0's block at an address other than 0, the null pointer"},

      // 4-byte pointers hold 32-bit addresses only.
      {"4-byte pointers, the grid above 2^32",
       [] { return pointer4().replace("ffd1c2a8", "1ffd1c2a8").text(); },
       "line 1: expected the grid within the addresses that 4-byte pointers hold, found it "
       "reaching 1ffd1c2af"},
      {"4-byte pointers, the row array above 2^32",
       [] {
         return pointer4().replace("5757a1a4", "15757a1a4").replace("5757a1ac", "15757a1ac").text();
       },
       "line 2: expected the row array within the addresses that 4-byte pointers hold, found it "
       "reaching 15757a1ac"},
      {"4-byte pointers, row 1's block above 2^32",
       [] { return pointer4().replace("5757a1e", "15757a1e").text(); },
       "line 5: expected row 1's block within the addresses that 4-byte pointers hold, found it "
       "reaching 15757a1ef"},

      // One encoding and one line end throughout.
      {"one line's word in UTF-8",
       [] {
         Edited run = glibc();
         return in_utf8(run, 5, 5).text();
       },
       "line 5: expected \xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90 in code page 949, as line 2 writes "
       "its Korean word, found it in UTF-8"},
      {"one line's word in code page 949 in a UTF-8 run",
       [] {
         Edited run = glibc();
         return in_utf8(run, 1, 26).text();
       },
       "line 27: expected \xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90 in UTF-8, as line 2 writes its "
       "Korean word, found it in code page 949"},
      {"one CRLF line among LF lines", [] { return glibc().end_line(9, "\r\n").text(); },
       "line 9: expected a line ended by LF, as line 1 is, found CRLF"},
      {"one LF line among CRLF lines",
       [] { return glibc().end_every_line("\r\n").end_line(28, "\n").text(); },
       "line 28: expected a line ended by CRLF, as line 1 is, found LF"},

      // The rows' layout.
      {"header rows not one row object apart",
       [] { return glibc().replace("562620fdaec8", "562620fdaed0", 2, 2).text(); },
       "line 2: expected row 1's address one row object (a pointer and an int: 8 or 16 bytes) "
       "after row 0's, found it 24 bytes after"},
      {"a row object out of its place",
       [] { return glibc().replace("562620fdaec8", "562620fdaed8", 5, 5).text(); },
       "line 5: expected row 1's address one row object (16 bytes) after row 0's, 562620fdaec8, "
       "found 562620fdaed8"},
      {"the row array not aligned for its pointers",
       [] {
         // All three rows move by 4 bytes wherever they are named, so they still lie 16 bytes
         // apart and every line agrees. An address ending in bc is a multiple of 4 but not of 8,
         // so it would do for an int and not for the row's pointer.
         return glibc()
             .replace("562620fdaeb8", "562620fdaebc")
             .replace("562620fdaec8", "562620fdaecc")
             .replace("562620fdaed8", "562620fdaedc")
             .text();
       },
       "line 2: expected the row array at an address aligned for 8-byte pointers, found "
       "562620fdaebc"},
      {"the second header line unlike the first",
       [] { return glibc().replace("562620fdaec8", "562620fdaed8", 3, 3).text(); },
       "line 3: expected the same two row addresses as line 2, 562620fdaeb8 and 562620fdaec8"},
      {"a row of fewer element addresses than row 0",
       [] { return glibc().replace("562620fdbf30 ", "", 5, 5).text(); },
       "line 5: expected 5 element addresses for row 1, as many as row 0 has, found 4"},
      {"a row of more element addresses than row 0",
       [] { return glibc().replace("562620fdbf30 ", "562620fdbf30 562620fdbf34 ", 5, 5).text(); },
       "line 5: expected 5 element addresses for row 1, as many as row 0 has, found 6"},

      // The blocks.
      {"row 0's block not aligned for an int",
       [] {
         // Every element of row 0 moves by 2 bytes, in its storage line and its cell lines alike.
         // The elements are still 4 bytes apart, so only the start, which is not a multiple of 4,
         // is at fault.
         return glibc()
             .replace("562620fdbf00", "562620fdbf02")
             .replace("562620fdbf04", "562620fdbf06")
             .replace("562620fdbf08", "562620fdbf0a")
             .replace("562620fdbf0c", "562620fdbf0e")
             .replace("562620fdbf10", "562620fdbf12")
             .text();
       },
       "line 4: expected row 0's block at an address aligned for an int, found 562620fdbf02"},
      {"row 2's block starting at row 1's last int",
       [] {
         // Moves row 2's block 16 bytes down, from bf40 to bf30, so that it shares just one int
         // with row 1's block, whose last int is at bf30 to bf33. This is the smallest overlap
         // that aligned ints can have.
         Edited run = glibc();
         for (const auto& [from, to] :
              std::vector<std::pair<std::string, std::string>>{{"bf40", "bf30"},
                                                               {"bf44", "bf34"},
                                                               {"bf48", "bf38"},
                                                               {"bf4c", "bf3c"},
                                                               {"bf50", "bf40"}}) {
           run.replace("562620fd" + from, "562620fd" + to, 6, 6)
               .replace("562620fd" + from, "562620fd" + to, 17, 21);
         }
         return run.text();
       },
       "line 6: expected row 2's block (562620fdbf30 to 562620fdbf43) apart from row 1's block "
       "(562620fdbf20 to 562620fdbf33), found them overlapping"},
      {"blocks that overlap",
       [] {
         // Row 1's five addresses still rise by 4, so the step between elements is right and the
         // overlap alone is refused: the block starts at bf08, inside row 0's block, which ends at
         // bf13.
         return glibc()
             .replace("562620fdbf20 562620fdbf24 562620fdbf28 562620fdbf2c 562620fdbf30 ",
                      "562620fdbf08 562620fdbf0c 562620fdbf10 562620fdbf14 562620fdbf18 ", 5, 5)
             .text();
       },
       "line 5: expected row 1's block (562620fdbf08 to 562620fdbf1b) apart from row 0's block "
       "(562620fdbf00 to 562620fdbf13), found them overlapping"},
      {"an element past the top of the address space",
       [] {
         // fffffffffffffffc + 4 wraps round to 0 in 64 bits, so a plain comparison with the sum
         // would find the last address, 0, in step. The case holds the parser to noticing the wrap
         // before it compares.
         return glibc()
             .replace("562620fdbf00 562620fdbf04 562620fdbf08 562620fdbf0c 562620fdbf10 ",
                      "fffffffffffffff0 fffffffffffffff4 fffffffffffffff8 fffffffffffffffc 0 ", 4,
                      4)
             .text();
       },
       "line 4: expected the address of row 0's element 4 one int (4 bytes) after element 3's, "
       "fffffffffffffffc + 4, which would lie past the top of the address space, found 0"},
      {"elements not one int apart",
       [] { return glibc().replace("562620fdbf08 ", "562620fdbf0c ", 4, 4).text(); },
       "line 4: expected the address of row 0's element 2 one int (4 bytes) after element 1's, "
       "562620fdbf08, found 562620fdbf0c"},

      // Lines unlike their form, and what stood where the reading stopped.
      {"an address in capitals",
       [] { return glibc().replace("7ffde8ebb1b0", "7FFDE8EBB1B0").text(); },
       "line 1: expected the grid's line \"this2             <the grid's address>    \", found "
       "the address \"7FFDE8EBB1B0\" written in capitals, where the demo writes lower case"},
      {"an address in capitals from its first digit",
       [] { return glibc().replace("7ffde8ebb1b0", "FFFDE8EBB1B0").text(); },
       "line 1: expected the grid's line \"this2             <the grid's address>    \", found "
       "the address \"FFFDE8EBB1B0\" written in capitals, where the demo writes lower case"},
      {"a line's last address in capitals",
       [] { return glibc().replace("562620fdaec8", "562620FDAEC8", 2, 2).text(); },
       "line 2: expected the row array's line \"" + kConstructorUtf8 +
           "2 arr2[]  : <row 0's address>  <row 1's address>\", found the address "
           "\"562620FDAEC8\" written in capitals, where the demo writes lower case"},
      {"an element address in capitals",
       [] { return glibc().replace("562620fdbf08 ", "562620FDBF08 ", 4, 4).text(); },
       "line 4: expected row 0's storage line \"this              <the row's address>    " +
           kConstructorUtf8 +
           "1 arr1   :  <its element addresses>\", found the address \"562620FDBF08\" written "
           "in capitals, where the demo writes lower case"},
      {"an address with a capital X",
       [] { return glibc().replace("7ffde8ebb1b0", "0X7ffde8ebb1b0", 1, 1).text(); },
       "line 1: expected the grid's line \"this2             <the grid's address>    \", found "
       "\"X7ffde8ebb1b0    \" where \"    \" belongs"},
      {"blanks and more after a line's end",
       [] { return glibc().replace("Array2", "Array2  x").text(); },
       "line 26: expected the grid's destruction line \"\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90"
       "2 Array2\", found \"  x\" after its end"},
      {"blanks and more after a storage line's last address",
       [] { return glibc().replace("562620fdbf10 ", "562620fdbf10   x", 4, 4).text(); },
       "line 4: expected row 0's storage line \"this              <the row's address>    "
       "\xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90"
       "1 arr1   :  <its element addresses>\", found \"  x\" where <its element addresses> "
       "belongs"},
      // Blanks beyond what the reader holds at once are read as they come, to the line's end.
      {"a storage line padded past the reader's chunks",
       [] {
         // 3 x 65536 = 196608 blanks after the last address. Blanks at a line's end don't change
         // what the line says, so the run is accepted however many chunks they fill.
         return glibc()
             .replace("562620fdbf10 ", "562620fdbf10 " + std::string(kChunks, ' '), 4, 4)
             .text();
       },
       "accepted"},
      {"a storage line padded past the reader's chunks, then more",
       [] {
         // The same blanks, but with an "x" behind them, which turns them from padding into
         // unexpected text. The message quotes just the start of what it found, ended by "...", so
         // the "x" itself is not in it.
         return glibc()
             .replace("562620fdbf10 ", "562620fdbf10 " + std::string(kChunks, ' ') + "x", 4, 4)
             .text();
       },
       "line 4: expected row 0's storage line \"this              <the row's address>    "
       "\xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90"
       "1 arr1   :  <its element addresses>\", found \"                        ...\" where <its "
       "element addresses> belongs"},
      // A list longer than the reader's chunks: the buffer that held the lines before it is
      // moved or freed while it is read, and the refusal quotes none of those lines' bytes.
      {"a storage line of more addresses than the reader's chunks, then more",
       [] {
         // Row 0's storage line is made by hand from addresses 4 bytes apart, which are all in
         // step, so that nothing is refused before the end of the list.
         std::string list;
         // Each address is 12 digits and a blank, 13 bytes, so the loop stops after 15124
         // addresses, at 196612 bytes, the first length not below kChunks.
         for (Address element = 0x562620fdbf00; list.size() < kChunks; element += 4) {
           list += diagram::hex(element) + " ";
         }
         return glibc().first_lines(3).text() + "this              562620fdaeb8    " +
                kConstructorCp949 + "1 arr1   :  " + list + "  x\n";
       },
       "line 4: expected row 0's storage line \"this              <the row's address>    "
       "\xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90"
       "1 arr1   :  <its element addresses>\", found \"  x\" where <its element addresses> "
       "belongs"},
      {"a storage line cut short",
       [] {
         return glibc()
             .replace(
                 "1 arr1   :  562620fdbf00 562620fdbf04 562620fdbf08 562620fdbf0c 562620fdbf10 ",
                 "", 4, 4)
             .text();
       },
       "line 4: expected row 0's storage line \"this              <the row's address>    "
       "\xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90"
       "1 arr1   :  <its element addresses>\", found the end of the line where \"1 arr1   :  \" "
       "belongs"},

      // The cell lines.
      {"a wrong counter", [] { return glibc().replace("cnt:5 ", "cnt:6 ", 12, 12).text(); },
       "line 12: expected the cell line of row 1's element 0 \"-  k:1   p:0   cnt:5       main    "
       "<the row's address>  <the element's address>  <the value stored>=\""},
      {"a wrong value", [] { return glibc().replace("  2=", "  7=", 9, 9).text(); },
       "line 9: expected the value just stored in row 0's element 2, 2, found 7"},
      {"a wrong element",
       [] { return glibc().replace("562620fdbf24", "562620fdbf28", 13, 13).text(); },
       "line 13: expected the address of row 1's element 1, 562620fdbf24, found 562620fdbf28, "
       "element 2's"},
      {"a cell line whose element is not in its row's block",
       [] { return glibc().replace("562620fdbf24", "562620fdbf04", 13, 13).text(); },
       "line 13: expected the address of row 1's element 1, 562620fdbf24, found 562620fdbf04, "
       "which is not in row 1's block (562620fdbf20 to 562620fdbf30)"},
      {"a cell line that names another row",
       [] { return glibc().replace("562620fdaec8", "562620fdaeb8", 13, 13).text(); },
       "line 13: expected row 1's address 562620fdaec8 in the cell line of row 1's element 1, "
       "found 562620fdaeb8"},
      {"a read-back value the cell did not hold",
       [] { return glibc().replace(":  6", ":  7", 24, 24).text(); },
       "line 24: expected cell (1, 1)'s value as its cell line stored it, 6, found 7"},

      // Input that is no transcript, lines out of their order, a run cut short or run on.
      {"empty input", [] { return std::string(); },
       "line 1: expected the grid's line \"this2             <the grid's address>    \", found "
       "the end of the input: the input is empty, as a run's transcript is when it runs out of "
       "memory before its first line, making its row array, and there is nothing to draw"},
      {"random bytes", [] { return random_bytes(); },
       "line 1: expected the grid's line \"this2             <the grid's address>    \", found "
       "\"\xE6\x95\xB8\\x18\xE8\x8B\xA5\\x11\\xad\\xca6B<\\x02\xEC\xA8\x9B>sAXG\xEB\xA5\xBA"
       "\xEC\xA1\xAC!a\\xd3T\xEC\xA0\xBD\\x13...\" where \"this2             \" belongs"},
      {"an address not as the demo prints it",
       [] { return glibc().replace("7ffde8ebb1b0", "0x7ffde8ebb1b0", 1, 1).text(); },
       "line 1: expected the grid's line \"this2             <the grid's address>    \", found "
       "\"x7ffde8ebb1b0    \" where \"    \" belongs"},
      {"two cell lines swapped", [] { return glibc().swap_lines(8, 9).text(); },
       "line 8: expected the cell line of row 0's element 1 \"-  k:0   p:1   cnt:1       main    "
       "<the row's address>  <the element's address>  <the value stored>=\""},
      {"a destruction line among the cell lines",
       [] { return glibc().set_line(10, kDestructorCp949 + "1 Array1").text(); },
       "line 10: expected the cell line of row 0's element 3 \"-  k:0   p:3   cnt:3       main    "
       "<the row's address>  <the element's address>  <the value stored>=\", found "
       "\"" +
           kDestructorUtf8 + R"(1 Array1" where "-  k:" belongs)"},
      {"a line that clears the screen, then a word in UTF-8 among CP949 lines",
       [] { return glibc().set_line(10, "\x1b[2J\t" + kDestructorUtf8 + "\xff\"").text(); },
       "line 10: expected the cell line of row 0's element 3 \"-  k:0   p:3   cnt:3       main    "
       "<the row's address>  <the element's address>  <the value stored>=\", found "
       R"("\x1b[2J\x09)" +
           kDestructorUtf8 + R"(\xff\x22" where "-  k:" belongs)"},
      {"Out of index range where cell (1, 1) exists",
       [] { return glibc().set_line(23, "Out of index range").text(); },
       "line 23: expected cell (1, 1) read back \"printf   arr[1][1]   :  <its value>\", found "
       "\"Out of index range\" where \"printf   arr[1][1]   :  \" belongs"},
      {"a line after the end", [] { return glibc().text() + "extra\n"; },
       "line 30: expected the end of the input after row 0's destruction line"},
      {"a line after blank lines at the end", [] { return glibc().text() + "\n  \r\nextra"; },
       "line 32: expected the end of the input after row 0's destruction line"},
      {"a run cut after a line", [] { return glibc().first_lines(26).text(); },
       "line 27: expected row 2's destruction line \"\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90"
       "1 Array1\", found the end of the input"},
      {"a run cut inside a line",
       [] {
         // The last 4 bytes are "ay1" and the line feed, which leaves "1 Arr". Losing the line
         // feed alone would not do as a case, since a last line without its line end is accepted.
         const std::string run = glibc().text();
         return run.substr(0, run.size() - 4);
       },
       "line 29: expected row 0's destruction line \"\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90"
       "1 Array1\", found \"1 Arr\" where \"1 Array1\" belongs"},
      {"an endless line",
       [] { return glibc().first_lines(3).text() + std::string(kMaxLineBytes + 1, 'f'); },
       "line 4: expected a line end within 4194304 bytes"},
  };
}

// A single test for the whole table: the rows share no state, as each one builds its own
// transcript from the recorded bytes, so they can be added, removed or reordered freely.
TEST(DiagramReadingTest, TranscriptsAreAcceptedOrRefusedAtTheirFirstFault) {
  for (const Reading& reading : readings()) {
    // EXPECT, not ASSERT, so that one misread transcript doesn't hide the rows after it. Comparing
    // the whole message also checks which fault is reported when a transcript has several, as
    // edits to a single line often leave later lines in disagreement.
    EXPECT_EQ(verdict(reading.transcript()), reading.verdict) << reading.what;
  }
}

}  // namespace
