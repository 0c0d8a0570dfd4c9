#include "language.h"

#include <algorithm>
#include <array>

namespace diagram {

std::optional<Language> language_named(std::string_view name) {
  if (name == "en") {
    return Language::kEnglish;
  }
  if (name == "ko") {
    return Language::kKorean;
  }
  return std::nullopt;
}

namespace {

bool set(const char* value) { return value != nullptr && *value != '\0'; }

// The language of a locale or of a LANGUAGE entry: what comes before the
// territory, the codeset or the modifier.
std::string_view language_part(std::string_view name) {
  return name.substr(0, name.find_first_of("_.@"));
}

}  // namespace

Language language_of_locale(const char* language, const char* lc_all, const char* lc_messages,
                            const char* lang) {
  const std::array<const char*, 3> variables{lc_all, lc_messages, lang};
  const auto* locale = std::find_if(variables.begin(), variables.end(), set);
  // No locale set is the C locale.
  const std::string_view name = locale == variables.end() ? "C" : *locale;
  if (set(language) && name != "C" && name != "POSIX") {
    std::string_view list(language);
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      const std::string_view entry = language_part(list.substr(0, colon));
      if (entry == "ko" || entry == "en") {
        return entry == "ko" ? Language::kKorean : Language::kEnglish;
      }
      list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    return Language::kEnglish;
  }
  return language_part(name) == "ko" ? Language::kKorean : Language::kEnglish;
}

}  // namespace diagram
