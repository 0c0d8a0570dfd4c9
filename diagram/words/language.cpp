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
  return std::string_view(*set).substr(0, 2) == "ko" ? Language::kKorean : Language::kEnglish;
}

}  // namespace diagram
