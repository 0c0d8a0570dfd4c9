// The caption catalogue: every caption in both languages, the two naming the
// same fields, and a template filled in only from fields that it is given.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"

namespace {

using diagram::Caption;
using diagram::Field;
using diagram::Language;

// What filling in the template refuses with, or nothing when it does not.
std::string refusal(std::string_view pattern, std::initializer_list<Field> fields) {
  try {
    static_cast<void>(diagram::filled(pattern, fields));
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "";
}

TEST(DiagramCatalogueTest, EveryCaptionIsInBothLanguagesNamingTheSameFields) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(Caption::kCount); ++i) {
    const auto id = static_cast<Caption>(i);
    const std::string_view english = diagram::template_of(id, Language::kEnglish);
    const std::string_view korean = diagram::template_of(id, Language::kKorean);
    SCOPED_TRACE("caption " + std::to_string(i) + ": " + std::string(english));
    EXPECT_FALSE(english.empty());
    EXPECT_FALSE(korean.empty());
    EXPECT_NE(english, korean) << "the Korean is the English";
    EXPECT_EQ(diagram::fields_named(english), diagram::fields_named(korean));
  }
}

TEST(DiagramCatalogueTest, FillsInEachFieldAndCountsWithTheirNouns) {
  struct Case {
    std::string_view pattern;
    std::string filled;
  };
  const std::vector<Case> cases{
      {"no fields", "no fields"},
      {"{count} more", "7 more"},
      {"@{first} and @{last}: @{first}", "@10 and @20: @10"},
      {"({count:int|ints})", "(7 ints)"},
      {"({one:int|ints}, {none:byte|bytes})", "(1 int, 0 bytes)"},
      {"{first}~{last}", "10~20"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(diagram::filled(c.pattern,
                              {{"count", 7}, {"one", 1}, {"none", 0}, {"first", 10}, {"last", 20}}),
              c.filled)
        << c.pattern;
  }
  EXPECT_EQ(diagram::fields_named("{b:x|xs} {a} {b}"), (std::vector<std::string_view>{"a", "b"}));
}

TEST(DiagramCatalogueTest, RefusesAFieldItIsNotGivenNamingIt) {
  const std::string_view more = diagram::template_of(Caption::kElementsLeftOut, Language::kKorean);
  EXPECT_EQ(refusal(more, {{"counted", 3}}),
            "the caption \"" + std::string(more) + "\" names {count}, which it is not given");
  EXPECT_EQ(refusal("{count:int|ints}", {}),
            "the caption \"{count:int|ints}\" names {count}, which it is not given");
  EXPECT_EQ(refusal("{count more", {{"count", 3}}),
            "the caption \"{count more\" opens a field that it does not close");
  EXPECT_EQ(refusal("{count:ints}", {{"count", 3}}),
            "the caption \"{count:ints}\" counts {count} without a noun for one and for many");
  EXPECT_EQ(refusal("{} more", {}), "the caption \"{} more\" names a field without a name");
}

}  // namespace
