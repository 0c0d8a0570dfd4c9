// The language a diagram is drawn in: --lang's two names, else the locale.

#include <gtest/gtest.h>

#include <optional>

#include "language.h"

namespace {

using diagram::Language;

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty picks
// the language; Korean when its language, before '_', '.' or '@', is "ko".
TEST(DiagramLanguageTest, LocaleRule) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, Language::kEnglish},
      {nullptr, nullptr, "ko_KR.UTF-8", Language::kKorean},
      {nullptr, nullptr, "ko", Language::kKorean},
      {nullptr, nullptr, "en_US.UTF-8", Language::kEnglish},
      {nullptr, "ko_KR.EUC-KR", "en_US.UTF-8", Language::kKorean},
      {"C", "ko_KR.UTF-8", "ko_KR.UTF-8", Language::kEnglish},
      {"", "", "ko_KR.UTF-8", Language::kKorean},
      {"ko_KR.UTF-8", "en_US.UTF-8", nullptr, Language::kKorean},
      {nullptr, nullptr, "kok_IN.UTF-8", Language::kEnglish},  // Konkani
      {nullptr, nullptr, "kok", Language::kEnglish},
      {nullptr, nullptr, "ko.eucKR", Language::kKorean},
      {nullptr, nullptr, "ko@latin", Language::kKorean},
      {nullptr, nullptr, "k", Language::kEnglish},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(diagram::language_of_locale(c.lc_all, c.lc_messages, c.lang), c.expected)
        << (c.lc_all != nullptr ? c.lc_all : "-") << " "
        << (c.lc_messages != nullptr ? c.lc_messages : "-") << " "
        << (c.lang != nullptr ? c.lang : "-");
  }
  EXPECT_EQ(diagram::language_named("ko"), Language::kKorean);
  EXPECT_EQ(diagram::language_named("en"), Language::kEnglish);
  EXPECT_EQ(diagram::language_named("kr"), std::nullopt);
}

}  // namespace
