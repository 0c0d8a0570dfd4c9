#ifndef ARRAY2D_DEMO_TESTS_TRACE_TEXT_H
#define ARRAY2D_DEMO_TESTS_TRACE_TEXT_H

// The trace as the tests expect it, spelled out independently of the program.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace trace {

// The two Korean words in code page 949: "constructor" and "destructor".
inline const std::string kConstructor = "\xBB\xFD\xBC\xBA\xC0\xDA";
inline const std::string kDestructor = "\xBC\xD2\xB8\xEA\xC0\xDA";

// What a '\n' becomes on its way out of a standard stream: Windows writes its standard
// streams in text mode, which ends each line with CRLF.
#if defined(_WIN32)
inline const std::string kLineEnd = "\r\n";
#else
inline const std::string kLineEnd = "\n";
#endif

inline const std::string kRowDestroyed = kDestructor + "1 Array1" + kLineEnd;
inline const std::string kGridDestroyed = kDestructor + "2 Array2" + kLineEnd;
inline const std::string kStopMessage = "Out of index range";
inline const std::string kStop = kStopMessage + kLineEnd;
inline const std::string kRule = std::string(36, '-') + kLineEnd;

// A row object is a pointer and an int, padded to the pointer's alignment.
inline constexpr std::uintptr_t kRowObjectSize = 2 * sizeof(void*);
inline constexpr std::uintptr_t kIntSize = sizeof(int);

// Lowercase hex, no prefix, no leading zeros.
std::string hex(std::uintptr_t address);

// The address of an object, as a number.
std::uintptr_t address(const void* p);

// The grid's three header lines.
std::string header(std::uintptr_t grid, std::uintptr_t row0);

// A row's storage line: n consecutive ints starting at first_element.
std::string storage_line(std::uintptr_t row, std::uintptr_t first_element, int n);

// The hex number that follows marker in line, or 0 when there is none.
std::uintptr_t hex_after(const std::string& line, const std::string& marker);

// Line n (from 0) of text, without its line end; "" past the end.
std::string line(const std::string& text, std::size_t n);

// The addresses only a run can know, read from its transcript by position: the
// grid's, row 0's, and element 0 of each of the first `rows` rows' blocks (0 for
// a row of no elements). The layout rules give every other address.
struct Layout {
  std::uintptr_t grid = 0;
  std::uintptr_t row0 = 0;
  std::vector<std::uintptr_t> blocks;
};
Layout layout_of(const std::string& transcript, int rows);

// Fails, naming each line that differs and the line counts, unless actual == expected.
void expect_same_lines(const std::string& actual, const std::string& expected);

}  // namespace trace

#endif  // ARRAY2D_DEMO_TESTS_TRACE_TEXT_H
