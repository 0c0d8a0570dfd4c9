#ifndef ARRAY2D_DEMO_DIAGRAM_LANGUAGE_H
#define ARRAY2D_DEMO_DIAGRAM_LANGUAGE_H

#include <optional>
#include <string_view>

namespace diagram {

// The languages the diagram's captions are written in.
enum class Language { kEnglish, kKorean };

// "en" or "ko", as --lang takes them; nothing for any other name.
std::optional<Language> language_named(std::string_view name);

// The language the environment asks for, in gettext's order. LANGUAGE, a
// list of languages such as "ko:en", comes first, unless the locale is C or
// POSIX: its first entry that is English or Korean decides, and a list of
// neither asks for English, the untranslated text. Otherwise the locale does:
// the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, Korean
// when its language, the part before any '_', '.' or '@', is "ko" (ko,
// ko_KR.UTF-8, ko.eucKR; not kok_IN). A null pointer is a variable not set.
Language language_of_locale(const char* language, const char* lc_all, const char* lc_messages,
                            const char* lang);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_LANGUAGE_H
