#ifndef ARRAY2D_DEMO_DIAGRAM_TYPED_INDEX_H
#define ARRAY2D_DEMO_DIAGRAM_TYPED_INDEX_H

// An index a learner types, arr[k][p], read as C++ reads it: each of k and p
// an integer literal (decimal, octal, hex or binary, with digit separators and
// a suffix), with one sign before it if any, of the type and value the
// language gives it. What C++ would not compile is refused, with the reason.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace diagram {

// The value of such an index: -(2^63 - 1) to 2^64 - 1, more than any one
// integer type holds, so held as a sign and a magnitude.
struct IndexValue {
  bool negative = false;  // never with a magnitude of 0
  std::uint64_t magnitude = 0;

  [[nodiscard]] std::string text() const;  // "-3", "18446744073709551615"
  // Whether the value lies in 0 to count - 1.
  [[nodiscard]] bool below(std::int64_t count) const {
    return !negative && count > 0 && magnitude < static_cast<std::uint64_t>(count);
  }
  bool operator==(const IndexValue& other) const {
    return negative == other.negative && magnitude == other.magnitude;
  }
};

// Why C++ would not take what was typed.
enum class IndexRefusal {
  kNotAnIndex,  // not arr[k][p], nor [k][p]
  kNoDigits,    // 0x, 0b with no digit after
  kBadDigit,    // a digit its base lacks: 08, 0b2, 12a
  kSeparator,   // a ' not between two digits
  kSuffix,      // not one of u, l, ll and their combinations
  kTooLarge,    // no type the literal may have holds its value
  kFloating,    // 1.0, 1e3: the checked operator[]s take integers only
};

// The refusal's name where the diagram hands it to scripts: "not-an-index",
// "no-digits", "bad-digit", "separator", "suffix", "too-large", "floating".
const char* index_refusal_name(IndexRefusal refusal);

struct TypedIndex {
  IndexValue k;
  IndexValue p;
  std::optional<IndexRefusal> refused;
  std::string literal;  // the literal refused, as typed; empty for kNotAnIndex
};

// Reads text as C++ reads arr[k][p]; `long_bits` is the width of long on the
// run's platform (64 on 64-bit Linux, 32 on 32-bit and on Windows), which
// decides what a minus makes of an unsigned literal: -1ul.
TypedIndex read_index(std::string_view text, unsigned long_bits);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_TYPED_INDEX_H
