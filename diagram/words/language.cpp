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

Language language_of_locale(const char* lc_all, const char* lc_messages, const char* lang) {
  const std::array<const char*, 3> variables{lc_all, lc_messages, lang};
  const auto* set = std::find_if(variables.begin(), variables.end(), [](const char* value) {
    return value != nullptr && *value != '\0';
  });
  if (set == variables.end()) {
    return Language::kEnglish;
  }
  // The language is what comes before the territory, the codeset or the modifier.
  const std::string_view locale(*set);
  return locale.substr(0, locale.find_first_of("_.@")) == "ko" ? Language::kKorean
                                                               : Language::kEnglish;
}

}  // namespace diagram
