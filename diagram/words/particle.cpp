#include "particle.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "utf8.h"

namespace diagram {

namespace {

// How a word ends when read aloud, as far as a particle cares.
enum class Sound : std::uint8_t { kVowel, kConsonant, kRieul, kUnknown };

struct Forms {
  Particle particle;
  std::string_view after_consonant;
  std::string_view after_vowel;
  std::string_view either;
};

constexpr std::array<Forms, 6> kForms{{
    {Particle::kTopic, "은", "는", "은(는)"},
    {Particle::kSubject, "이", "가", "이(가)"},
    {Particle::kObject, "을", "를", "을(를)"},
    {Particle::kAnd, "과", "와", "과(와)"},
    {Particle::kToward, "으로", "로", "(으)로"},
    {Particle::kIf, "이면", "면", "(이)면"},
}};

const Forms& forms_of(Particle particle) { return kForms.at(static_cast<std::size_t>(particle)); }

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_hex_letter(char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A digit read alone: 영 일 이 삼 사 오 육 칠 팔 구.
Sound digit_sound(char digit) {
  constexpr std::string_view kSounds = "CRVCVVCRRV";  // 0 to 9
  const char sound = kSounds.at(static_cast<std::size_t>(digit - '0'));
  return sound == 'V' ? Sound::kVowel : sound == 'R' ? Sound::kRieul : Sound::kConsonant;
}

// A decimal number that ends in `zeros` zeros after a digit not 0 is read
// ending in its last unit: 십, 백, 천, then 만, 억, 조, 경 for each four.
Sound unit_sound(std::size_t zeros) {
  if (zeros < 4) {
    return Sound::kConsonant;  // 십, 백, 천
  }
  constexpr std::array<Sound, 4> kGroups{Sound::kConsonant, Sound::kConsonant, Sound::kVowel,
                                         Sound::kConsonant};  // 만, 억, 조, 경
  const std::size_t group = zeros / 4 - 1;
  return group < kGroups.size() ? kGroups.at(group) : Sound::kUnknown;
}

// The numeral at the end of text: hex (0x..., or with a letter a to f) read
// digit by digit, decimal read as a number.
Sound numeral_sound(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && (is_digit(text[start - 1]) || is_hex_letter(text[start - 1]))) {
    --start;
  }
  const std::string_view numeral = text.substr(start);
  const bool hex = (start > 0 && (text[start - 1] == 'x' || text[start - 1] == 'X')) ||
                   numeral.find_first_not_of("0123456789") != std::string_view::npos;
  const char last = numeral.back();
  if (hex || last != '0') {
    return is_hex_letter(last) ? Sound::kVowel : digit_sound(last);
  }
  const std::size_t nonzero = numeral.find_last_not_of('0');
  return nonzero == std::string_view::npos ? Sound::kConsonant  // 영
                                           : unit_sound(numeral.size() - nonzero - 1);
}

// A Hangul syllable's final consonant, when the text ends in one.
std::optional<Sound> hangul_sound(std::string_view text) {
  constexpr char32_t kFirst = 0xAC00;  // 가
  constexpr char32_t kLast = 0xD7A3;   // 힣
  constexpr char32_t kFinals = 28;     // no final, then ㄱ to ㅎ
  constexpr char32_t kRieul = 8;
  const std::optional<char32_t> code = three_byte_code_point(last_character(text));
  if (!code || *code < kFirst || *code > kLast) {
    return std::nullopt;
  }
  const char32_t final_consonant = (*code - kFirst) % kFinals;
  return final_consonant == 0        ? Sound::kVowel
         : final_consonant == kRieul ? Sound::kRieul
                                     : Sound::kConsonant;
}

Sound last_sound(std::string_view text) {
  // A closing bracket is not read: what it closes is.
  while (!text.empty() && (text.back() == ']' || text.back() == ')')) {
    text.remove_suffix(1);
  }
  if (text.empty()) {
    return Sound::kUnknown;
  }
  if (is_digit(text.back()) || is_hex_letter(text.back())) {
    return numeral_sound(text);
  }
  return hangul_sound(text).value_or(Sound::kUnknown);
}

}  // namespace

std::optional<Particle> particle_named(std::string_view form) {
  const auto* named = std::find_if(kForms.begin(), kForms.end(), [&](const Forms& forms) {
    return forms.after_consonant == form;
  });
  return named == kForms.end() ? std::nullopt : std::optional<Particle>(named->particle);
}

std::string_view either_form(Particle particle) { return forms_of(particle).either; }

std::pair<std::string_view, std::string_view> two_forms(Particle particle) {
  const Forms& forms = forms_of(particle);
  return {forms.after_consonant, forms.after_vowel};
}

std::string with_particle(std::string_view text, Particle particle) {
  const Forms& forms = forms_of(particle);
  const Sound sound = last_sound(text);
  const bool rieul_takes_vowel_form = particle == Particle::kToward;
  const std::string_view form =
      sound == Sound::kUnknown ? forms.either
      : sound == Sound::kVowel || (sound == Sound::kRieul && rieul_takes_vowel_form)
          ? forms.after_vowel
          : forms.after_consonant;
  return std::string(text) + std::string(form);
}

}  // namespace diagram
