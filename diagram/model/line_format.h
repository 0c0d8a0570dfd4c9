#ifndef ARRAY2D_DEMO_DIAGRAM_LINE_FORMAT_H
#define ARRAY2D_DEMO_DIAGRAM_LINE_FORMAT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo_literals.h"
#include "run.h"

namespace diagram {

// One piece of a line as the demo prints it: fixed bytes, a Korean word, or
// a field whose value the run chose. A field's text names it in messages.
struct Piece {
  enum class Kind { kText, kWord, kAddress, kNumber, kAddressList };
  Kind kind = Kind::kText;
  std::string_view text;             // kText: the bytes; a field: what it holds
  const KoreanWord* word = nullptr;  // kWord only
};

constexpr Piece text(std::string_view bytes) { return {Piece::Kind::kText, bytes, nullptr}; }
constexpr Piece word(const KoreanWord& korean) { return {Piece::Kind::kWord, {}, &korean}; }
constexpr Piece address(std::string_view what) { return {Piece::Kind::kAddress, what, nullptr}; }
constexpr Piece number(std::string_view what) { return {Piece::Kind::kNumber, what, nullptr}; }
// Any number of addresses, each followed by one blank.
constexpr Piece address_list(std::string_view what) {
  return {Piece::Kind::kAddressList, what, nullptr};
}

// The pieces of one kind of line, left to right, and what such a line is.
// The same description reads a line (the transcript's read_line), says what
// was expected in a refusal (spelled), writes a line again (written) for the
// page, and finds in the demo's source the statement that prints it, so none
// of them can drift apart.
struct LineFormat {
  static constexpr std::size_t kMostPieces = 13;
  std::string_view what;
  std::array<Piece, kMostPieces> pieces{};
  std::size_t size = 0;
};

template <typename... Pieces>
constexpr LineFormat line_format(std::string_view what, Pieces... pieces) {
  static_assert(sizeof...(Pieces) <= LineFormat::kMostPieces, "a line of too many pieces");
  return LineFormat{what, {pieces...}, sizeof...(Pieces)};
}

// Every line the demo writes, each described once.
namespace lines {
inline constexpr LineFormat kGrid = line_format("the grid's line", text("this2             "),
                                                address("the grid's address"), text("    "));
inline constexpr LineFormat kRowArrayIndexed =
    line_format("the row array's line", word(kConstructor), text("2 arr2[]  : "),
                address("row 0's address"), text("  "), address("row 1's address"));
inline constexpr LineFormat kRowArrayPointer =
    line_format("the row array's second line", word(kConstructor), text("2 arr2    : "),
                address("row 0's address"), text("  "), address("row 1's address"));
inline constexpr LineFormat kStorage = line_format(
    "storage line", text("this              "), address("the row's address"), text("    "),
    word(kConstructor), text("1 arr1   :  "), address_list("its element addresses"));
inline constexpr LineFormat kCell = line_format(
    "cell line", text("-  k:"), number("k"), text("   p:"), number("p"), text("   cnt:"),
    number("cnt"), text("       main    "), address("the row's address"), text("  "),
    address("the element's address"), text("  "), number("the value stored"), text("="));
inline constexpr LineFormat kRule =
    line_format("the rule", text("------------------------------------"));
inline constexpr LineFormat kPrintf =
    line_format("cell (1, 1) read back", text("printf   arr[1][1]   :  "), number("its value"));
inline constexpr LineFormat kCout = line_format(
    "cell (1, 1) read back again", text("cout     arr[1][1]   :  "), number("its value"));
inline constexpr LineFormat kStop = line_format("the stop", text(kStopMessage));
inline constexpr LineFormat kGridDestroyed =
    line_format("the grid's destruction line", word(kDestructor), text("2 Array2"));
inline constexpr LineFormat kRowDestroyed =
    line_format("destruction line", word(kDestructor), text("1 Array1"));
}  // namespace lines

// What a line holds in its fields, in the order they stand.
struct LineValues {
  static constexpr std::size_t kMostFields = 4;
  std::array<Address, kMostFields> addresses{};
  std::array<std::int64_t, kMostFields> numbers{};
  std::vector<Address> address_list;  // a list as written() writes it
};

// The line as the demo writes it, its Korean word in UTF-8: each field from
// values, in the order the format names them.
std::string written(const LineFormat& format, const LineValues& values);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_LINE_FORMAT_H
