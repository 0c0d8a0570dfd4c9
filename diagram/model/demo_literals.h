#ifndef ARRAY2D_DEMO_DIAGRAM_DEMO_LITERALS_H
#define ARRAY2D_DEMO_DIAGRAM_DEMO_LITERALS_H

#include <string_view>

namespace diagram {

// The texts the demo writes that the diagram reads, names and quotes.

// A Korean word of the transcript: the code page 949 bytes the demo writes,
// the same word in UTF-8 (as iconv turns it, and as the diagrams show it),
// and what it means. Spelled as escapes so that the bytes do not depend on
// how a compiler reads this file.
struct KoreanWord {
  std::string_view cp949;
  std::string_view utf8;
  std::string_view meaning;
};

// 생성자
inline constexpr KoreanWord kConstructor{"\xBB\xFD\xBC\xBA\xC0\xDA",
                                         "\xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90", "constructor"};
// 소멸자
inline constexpr KoreanWord kDestructor{"\xBC\xD2\xB8\xEA\xC0\xDA",
                                        "\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90", "destructor"};

// The line the demo writes when an index is out of range: a literal the
// learner looks for as it is printed, so never broken across two lines.
inline constexpr std::string_view kStopMessage = "Out of index range";

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_DEMO_LITERALS_H
