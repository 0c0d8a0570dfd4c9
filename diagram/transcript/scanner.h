#ifndef ARRAY2D_DEMO_DIAGRAM_SCANNER_H
#define ARRAY2D_DEMO_DIAGRAM_SCANNER_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "demo_literals.h"
#include "run.h"

namespace diagram {

// How a transcript writes its Korean words: the demo's code page 949, or
// UTF-8 after iconv.
enum class Encoding { kCp949, kUtf8 };

// What the start of a transcript says of its bytes beyond what the demo
// writes: a UTF-8 byte-order mark, as Notepad saves one (units of 1 byte), or
// UTF-16 or UTF-32 (units of 2 or 4 bytes), as PowerShell's > and its
// Out-File -Encoding UTF32 write them, with their byte-order mark or without.
struct TextEncoding {
  std::size_t unit = 1;  // the bytes of a code unit
  bool little_endian = false;
  bool marked = false;  // begins with its byte-order mark
};
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// None for bytes that may be the demo's own.
std::optional<TextEncoding> encoding_of(std::string_view first_line);

// Reads one line from left to right, one expected piece at a time, in the
// exact form the demo prints it. A read that does not find its piece returns
// false or none; the caller then refuses the line, so where the scanner is
// left does not matter.
class Scanner {
 public:
  explicit Scanner(std::string_view line) : rest_(line) {}

  // Exactly these bytes.
  bool literal(std::string_view text);
  // The word in code page 949 or in UTF-8, and which it was.
  std::optional<Encoding> word(const KoreanWord& word);
  // An address as the demo prints it: lowercase hex digits, no prefix, no
  // leading zero, at most 16 digits.
  std::optional<Address> address();
  // A decimal number as %d prints it: an optional minus sign, then at most
  // 10 digits (as many as an int has) with no leading zero.
  std::optional<std::int64_t> number();

  [[nodiscard]] bool at_end() const { return rest_.empty(); }
  // What is not read yet.
  [[nodiscard]] std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_SCANNER_H
