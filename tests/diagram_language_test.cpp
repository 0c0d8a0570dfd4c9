// The language a diagram is drawn in: --lang's two names, else the environment's.

#include <gtest/gtest.h>

#include <optional>

#include "language.h"

namespace {

using diagram::Language;

// In gettext's order: LANGUAGE's first entry that is English or Korean,
// unless the locale is C or POSIX; else the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty, Korean when its language, before '_', '.'
// or '@', is "ko".
TEST(DiagramLanguageTest, LocaleRule) {
  struct Case {
    const char* language;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, Language::kEnglish},
      {nullptr, nullptr, nullptr, "ko_KR.UTF-8", Language::kKorean},
      {nullptr, nullptr, nullptr, "ko", Language::kKorean},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", Language::kEnglish},
      {nullptr, nullptr, "ko_KR.EUC-KR", "en_US.UTF-8", Language::kKorean},
      {nullptr, "C", "ko_KR.UTF-8", "ko_KR.UTF-8", Language::kEnglish},
      {nullptr, "", "", "ko_KR.UTF-8", Language::kKorean},
      {nullptr, "ko_KR.UTF-8", "en_US.UTF-8", nullptr, Language::kKorean},
      {nullptr, nullptr, nullptr, "kok_IN.UTF-8", Language::kEnglish},  // Konkani
      {nullptr, nullptr, nullptr, "kok", Language::kEnglish},
      {nullptr, nullptr, nullptr, "ko.eucKR", Language::kKorean},
      {nullptr, nullptr, nullptr, "ko@latin", Language::kKorean},
      {nullptr, nullptr, nullptr, "k", Language::kEnglish},
      // LANGUAGE first, entry by entry; ignored in the C locale, which no locale set is.
      {"ko", nullptr, nullptr, "en_US.UTF-8", Language::kKorean},
      {"ko_KR", nullptr, nullptr, "en_US.UTF-8", Language::kKorean},
      {"fr:ko:en", nullptr, nullptr, "en_US.UTF-8", Language::kKorean},
      {"en:ko", nullptr, nullptr, "ko_KR.UTF-8", Language::kEnglish},
      {"fr", nullptr, nullptr, "ko_KR.UTF-8", Language::kEnglish},
      {"", nullptr, nullptr, "ko_KR.UTF-8", Language::kKorean},
      {"ko", nullptr, nullptr, nullptr, Language::kEnglish},
      {"ko", "C", nullptr, "en_US.UTF-8", Language::kEnglish},
      {"ko", nullptr, nullptr, "POSIX", Language::kEnglish},
      {"ko", nullptr, nullptr, "C.UTF-8", Language::kKorean},
  };
  const auto shown = [](const char* value) { return value != nullptr ? value : "-"; };
  for (const Case& c : cases) {
    EXPECT_EQ(diagram::language_of_locale(c.language, c.lc_all, c.lc_messages, c.lang), c.expected)
        << shown(c.language) << " " << shown(c.lc_all) << " " << shown(c.lc_messages) << " "
        << shown(c.lang);
  }
  EXPECT_EQ(diagram::language_named("ko"), Language::kKorean);
  EXPECT_EQ(diagram::language_named("en"), Language::kEnglish);
  EXPECT_EQ(diagram::language_named("kr"), std::nullopt);
}

}  // namespace
