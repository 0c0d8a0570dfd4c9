#ifndef ARRAY2D_DEMO_DIAGRAM_PARTICLE_H
#define ARRAY2D_DEMO_DIAGRAM_PARTICLE_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace diagram {

// A Korean particle whose form follows the last sound of the word before it:
// one form after a final consonant, another after a vowel (and, for (으)로,
// after ㄹ), and both written out where the sound cannot be known.
enum class Particle : std::uint8_t {
  kTopic,    // 은 / 는
  kSubject,  // 이 / 가
  kObject,   // 을 / 를
  kAnd,      // 과 / 와
  kToward,   // 으로 / 로
  kIf,       // 이면 / 면: the copula's "if", as in "--width 49면"
};

// The particle whose form after a final consonant is `form` (은, 이, 을, 과,
// 으로, 이면); nothing for any other text.
[[nodiscard]] std::optional<Particle> particle_named(std::string_view form);

// The particle's form for a word whose last sound cannot be known: 은(는).
[[nodiscard]] std::string_view either_form(Particle particle);

// The particle's form after a final consonant and after a vowel: 은, 는.
[[nodiscard]] std::pair<std::string_view, std::string_view> two_forms(Particle particle);

// `text` followed by the particle in the form its last sound takes, read as a
// Korean reader reads it aloud: a Hangul syllable by its final consonant; a
// decimal number by its last digit (일, 이, 삼 ...), or, when it ends in
// zeros, by its last unit (십, 백, 천, 만 ...); a hex numeral by its last digit,
// a letter a to f read as in English (에이 ... 에프); a closing bracket or
// parenthesis by what it closes; anything else, both forms: 은(는).
[[nodiscard]] std::string with_particle(std::string_view text, Particle particle);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_PARTICLE_H
