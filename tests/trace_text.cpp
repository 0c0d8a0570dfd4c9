/*
 * Builds the trace lines the tests expect from raw addresses, and reads addresses back out of a
 * captured transcript. layout_of recovers the addresses that differ from run to run; header and
 * storage_line can turn such addresses into expected text, which expect_same_lines compares with
 * the actual output line by line. Lines are split and numbered the same way throughout, from 0 in
 * the code and from 1 in failure messages.
 */
#include "trace_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <sstream>
#include <vector>

namespace trace {

namespace {

// Only '\n' is removed, so a '\r' before it stays in the line. A final '\n' adds no empty line:
// "a\n" and "a" both give one line.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string each; std::getline(in, each);) {
    lines.push_back(each);
  }
  return lines;
}

}  // namespace

std::string hex(std::uintptr_t address) {
  constexpr int kBase = 16;
  // Two digits for each byte hold the largest address, so to_chars cannot run out of room.
  std::array<char, 2 * sizeof(std::uintptr_t)> digits{};
  char* const first = digits.data();
  const auto room = static_cast<std::ptrdiff_t>(digits.size());
  char* const end = std::to_chars(first, std::next(first, room), address, kBase).ptr;
  return {first, end};
}

std::uintptr_t address(const void* p) {
  return reinterpret_cast<std::uintptr_t>(p);  // NOLINT(*-reinterpret-cast): comparing only
}

std::string header(std::uintptr_t grid, std::uintptr_t row0) {
  const std::string pair = hex(row0) + "  " + hex(row0 + kRowObjectSize) + kLineEnd;
  return "this2" + std::string(13, ' ') + hex(grid) + "    " + kLineEnd +  //
         kConstructor + "2 arr2[]  : " + pair +                            //
         kConstructor + "2 arr2    : " + pair;
}

std::string storage_line(std::uintptr_t row, std::uintptr_t first_element, int n) {
  std::string text =
      "this" + std::string(14, ' ') + hex(row) + "    " + kConstructor + "1 arr1   :  ";
  // With 4-byte ints, first_element 0x100 and n = 3 give "100 104 108 ", trailing space included;
  // n = 0 adds nothing.
  for (int i = 0; i < n; ++i) {
    text += hex(first_element + static_cast<std::uintptr_t>(i) * kIntSize) + " ";
  }
  return text + kLineEnd;
}

std::uintptr_t hex_after(const std::string& line, const std::string& marker) {
  const std::size_t at = line.find(marker);
  if (at == std::string::npos) {
    return 0;
  }
  std::istringstream digits(line.substr(at + marker.size()));
  std::uintptr_t value = 0;
  // Extraction skips leading spaces and stops at the first character that is not a hex digit. With
  // no digits, as after the marker of an empty row, it stores 0.
  digits >> std::hex >> value;
  return value;
}

std::string line(const std::string& text, std::size_t n) {
  const std::vector<std::string> lines = split_lines(text);
  return n < lines.size() ? lines[n] : std::string();
}

Layout layout_of(const std::string& transcript, int rows) {
  constexpr std::size_t kFirstStorageLine = 3;  // after the three header lines
  Layout at;
  at.grid = hex_after(line(transcript, 0), "this2");
  at.row0 = hex_after(line(transcript, 1), ": ");
  for (std::size_t k = 0; k < static_cast<std::size_t>(rows); ++k) {
    at.blocks.push_back(hex_after(line(transcript, kFirstStorageLine + k), ":  "));
  }
  return at;
}

void expect_same_lines(const std::string& actual, const std::string& expected) {
  const std::vector<std::string> got = split_lines(actual);
  const std::vector<std::string> want = split_lines(expected);
  // Runs to the longer of the two, so missing and surplus lines are both reported.
  for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    const std::string got_line = i < got.size() ? got[i] : "(no line)";
    const std::string want_line = i < want.size() ? want[i] : "(no line)";
    EXPECT_EQ(got_line, want_line) << "line " << i + 1 << " of the transcript differs";
  }
  EXPECT_EQ(got.size(), want.size()) << "the transcript has the wrong number of lines";
  // Splitting hides whether the last line was terminated, so that is checked on the raw text.
  EXPECT_TRUE(actual.empty() || actual.back() == '\n') << "the last line has no line end";
}

}  // namespace trace
