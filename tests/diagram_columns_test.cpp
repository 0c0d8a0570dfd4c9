// Counting a terminal's columns and stepping through UTF-8 one character at
// a time, as the text form measures, cuts and draws every line.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "columns.h"

namespace {

// Each character of text, as character_at steps through it from the start.
std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> each;
  for (std::size_t i = 0; i < text.size(); i += each.back().size()) {
    each.emplace_back(diagram::character_at(text, i));
  }
  return each;
}

TEST(DiagramColumnsTest, EachCharacterIsItsLeadAndItsContinuationBytes) {
  struct Case {
    const char* text;
    std::vector<std::string> characters;
  };
  const std::vector<Case> cases{
      {"", {}},
      {"ab", {"a", "b"}},
      {"a행é", {"a", "행", "é"}},
      {"\x80\x80z", {"\x80\x80", "z"}},  // continuation bytes with no lead
      {"\xED\x95", {"\xED\x95"}},        // a character cut short by the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(characters(c.text), c.characters) << c.text;
  }
}

TEST(DiagramColumnsTest, HangulTakesTwoColumnsAndEveryOtherCharacterOne) {
  struct Case {
    const char* text;
    std::size_t columns;
  };
  const std::vector<Case> cases{
      {"", 0},  {"arr[1][1]", 9}, {"소멸자", 6},   {"a 행 b", 6},       {"é", 1},
      {"…", 1}, {"\x80z", 1},     {"\xED\x95", 1}, {"\xEF\xBC\xA1", 2},  // a fullwidth A
  };
  for (const Case& c : cases) {
    EXPECT_EQ(diagram::columns(c.text), c.columns) << c.text;
  }
}

}  // namespace
