// The caption catalogue: every caption in both languages, the two naming the
// same fields, and a template filled in only from fields that it is given.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "captions.h"
#include "catalogue.h"
#include "particle.h"

namespace {

using diagram::Caption;
using diagram::FieldText;
using diagram::Language;
using diagram::Particle;

// What filling in the template refuses with, or nothing when it does not.
std::string refusal(std::string_view pattern, std::initializer_list<FieldText> fields) {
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
      {"{count:은}, {first:이}", "7은, 10이"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(diagram::filled(c.pattern,
                              {{"count", 7}, {"one", 1}, {"none", 0}, {"first", 10}, {"last", 20}}),
              c.filled)
        << c.pattern;
  }
  EXPECT_EQ(diagram::fields_named("{b:x|xs} {a} {b}"), (std::vector<std::string_view>{"a", "b"}));
  EXPECT_EQ(diagram::fields_named("{a:은} {b:으로}"), (std::vector<std::string_view>{"a", "b"}));
}

// A template a script fills in itself names plain fields only, so that the
// script and the C++ fill it in alike: no count's noun, no particle's form.
TEST(DiagramCatalogueTest, TellsATemplateOfPlainFieldsOnly) {
  EXPECT_TRUE(diagram::plain_fields_only("{index}: {k}행, {line}번째 줄"));
  EXPECT_TRUE(diagram::plain_fields_only("no field"));
  EXPECT_FALSE(diagram::plain_fields_only("{index:은} {k}행"));
  EXPECT_FALSE(diagram::plain_fields_only("{n:int|ints}"));
  EXPECT_FALSE(diagram::plain_fields_only("{p:으로}"));
  for (const diagram::Language language :
       {diagram::Language::kEnglish, diagram::Language::kKorean}) {
    for (const auto& [name, pattern] : diagram::Captions(language).probe_templates()) {
      EXPECT_TRUE(diagram::plain_fields_only(pattern)) << name;
    }
  }
}

// Each particle after the sound its word ends in, as read aloud.
TEST(DiagramCatalogueTest, PicksEachParticleByTheLastSoundReadAloud) {
  struct Case {
    std::string_view text;
    Particle particle;
    std::string_view with;
  };
  const std::vector<Case> cases{
      // Digits: 영 일 삼 육 칠 팔 end in a consonant, 이 사 오 구 in a vowel.
      {"0", Particle::kTopic, "0은"},
      {"1", Particle::kObject, "1을"},
      {"2", Particle::kTopic, "2는"},
      {"3", Particle::kSubject, "3이"},
      {"4", Particle::kSubject, "4가"},
      {"5", Particle::kAnd, "5와"},
      {"6", Particle::kAnd, "6과"},
      {"-7", Particle::kTopic, "-7은"},
      {"18", Particle::kObject, "18을"},
      {"129", Particle::kObject, "129를"},
      // Round numbers: their last unit, 십 백 천 만 억, 조 without one.
      {"10", Particle::kTopic, "10은"},
      {"20", Particle::kToward, "20으로"},
      {"100", Particle::kSubject, "100이"},
      {"1000", Particle::kTopic, "1000은"},
      {"10000", Particle::kTopic, "10000은"},
      {"3000000", Particle::kObject, "3000000을"},
      {"100000000", Particle::kTopic, "100000000은"},
      {"1000000000000", Particle::kTopic, "1000000000000는"},
      // Hex: digit by digit, a to f as in English (에이 ... 에프).
      {"0x7ffd5a10", Particle::kTopic, "0x7ffd5a10은"},
      {"5555dec8", Particle::kTopic, "5555dec8은"},
      {"5555dec4", Particle::kTopic, "5555dec4는"},
      {"0x55a0", Particle::kSubject, "0x55a0이"},
      {"55ab", Particle::kTopic, "55ab는"},
      {"7ffc", Particle::kObject, "7ffc를"},
      {"0x7fff", Particle::kTopic, "0x7fff는"},
      // Brackets: what they close.
      {"arr[1][1]", Particle::kTopic, "arr[1][1]은"},
      {"arr[0][8]", Particle::kTopic, "arr[0][8]은"},
      {"arr[1][4]", Particle::kTopic, "arr[1][4]는"},
      {"(1, 2)", Particle::kObject, "(1, 2)를"},
      // Hangul: its final consonant; ㄹ takes 로, as a vowel does.
      {"2차원 배열", Particle::kTopic, "2차원 배열은"},
      {"2차원 배열", Particle::kToward, "2차원 배열로"},
      {"1행", Particle::kToward, "1행으로"},
      {"블록", Particle::kSubject, "블록이"},
      {"패딩", Particle::kTopic, "패딩은"},
      {"바이트", Particle::kObject, "바이트를"},
      {"바이트", Particle::kToward, "바이트로"},
      {"1", Particle::kToward, "1로"},
      {"3", Particle::kToward, "3으로"},
      // The copula's "if": 이면 after a consonant, ㄹ too; 면 after a vowel.
      {"49", Particle::kIf, "49면"},
      {"80", Particle::kIf, "80이면"},
      {"1", Particle::kIf, "1이면"},
      {"len", Particle::kIf, "len(이)면"},
      // Unknown: both forms.
      {"len", Particle::kTopic, "len은(는)"},
      {"arr1 = nullptr", Particle::kSubject, "arr1 = nullptr이(가)"},
      {"", Particle::kObject, "을(를)"},
      {"[]", Particle::kAnd, "[]과(와)"},
      {"arr1.", Particle::kToward, "arr1.(으)로"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(diagram::with_particle(c.text, c.particle), c.with) << c.text;
  }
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
