/*
 * Turns a line's description back into the text the demo prints, taking its pieces left to right
 * and filling each field from the given values.
 */
#include "line_format.h"

#include "address.h"

namespace diagram {

namespace {

constexpr std::string_view kAfterListed = " ";

}  // namespace

std::string written(const LineFormat& format, const LineValues& values) {
  std::string line;
  // Addresses and numbers are counted apart: the first number field takes numbers[0] however many
  // addresses stand before it, and at() throws once a count passes its array.
  std::size_t addresses = 0;
  std::size_t numbers = 0;
  for (std::size_t i = 0; i < format.size; ++i) {
    const Piece& piece = format.pieces.at(i);
    switch (piece.kind) {
      case Piece::Kind::kText:
        line += piece.text;
        break;
      case Piece::Kind::kWord:
        line += piece.word->utf8;
        break;
      case Piece::Kind::kAddress:
        line += hex(values.addresses.at(addresses++));
        break;
      case Piece::Kind::kNumber:
        line += std::to_string(values.numbers.at(numbers++));
        break;
      case Piece::Kind::kAddressList:
        for (const Address listed : values.address_list) {
          line += hex(listed) + std::string(kAfterListed);
        }
        break;
    }
  }
  return line;
}

}  // namespace diagram
