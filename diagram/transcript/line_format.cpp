/*
 * Matches a line against a format's pieces, and turns the same pieces back into text. read_line
 * walks them in order with one Scanner, and read_piece puts each address or number into the next
 * slot of its kind. written walks them with the same counters, so each field comes out at the
 * piece it was read from. spelled and named serve messages, where a value may not be known.
 */
#include "line_format.h"

#include "address.h"

namespace diagram {

namespace {

constexpr std::string_view kAfterListed = " ";

// Where the next field of each kind goes.
struct Counts {
  // Each kind counts on its own: in a format of address, number, address, the second address goes
  // to slot 1 of addresses and the number to slot 0 of numbers.
  std::size_t addresses = 0;
  std::size_t numbers = 0;
};

// Consumes all that is left of the line, so no piece that needs bytes can follow a list. The last
// address needs its blank too, and an empty rest gives an empty list.
bool read_list(Scanner& scan, std::vector<Address>& list) {
  while (!scan.at_end()) {
    const std::optional<Address> listed = scan.address();
    if (!listed || !scan.literal(kAfterListed)) {
      return false;
    }
    list.push_back(*listed);
  }
  return true;
}

bool read_piece(const Piece& piece, Scanner& scan, LineFields& fields, Counts& counts) {
  switch (piece.kind) {
    case Piece::Kind::kText:
      return scan.literal(piece.text);
    case Piece::Kind::kWord:
      fields.encoding = scan.word(*piece.word);
      fields.word = piece.word;
      return fields.encoding.has_value();
    case Piece::Kind::kAddress: {
      const std::optional<Address> read = scan.address();
      // A failed read leaves 0 in the slot, which looks like a value read: only the returned bool
      // tells them apart.
      fields.addresses.at(counts.addresses++) = read.value_or(0);
      return read.has_value();
    }
    case Piece::Kind::kNumber: {
      const std::optional<std::int64_t> read = scan.number();
      fields.numbers.at(counts.numbers++) = read.value_or(0);
      return read.has_value();
    }
    case Piece::Kind::kAddressList:
      return read_list(scan, fields.address_list);
  }
  return false;
}

}  // namespace

bool read_line(const LineFormat& format, std::string_view line, LineFields& fields) {
  Scanner scan(line);
  Counts counts;
  // Clearing these lets one LineFields serve line after line. Addresses and numbers are not
  // cleared, so slots this format does not fill keep their former values.
  fields.encoding.reset();
  fields.word = nullptr;
  fields.address_list.clear();
  for (std::size_t i = 0; i < format.size; ++i) {
    if (!read_piece(format.pieces.at(i), scan, fields, counts)) {
      fields.failed_piece = i;
      fields.failed_at = scan.rest();
      return false;
    }
  }
  // Every piece matched, so a false result from here on means that bytes follow the last one.
  fields.failed_piece = format.size;
  fields.failed_at = scan.rest();
  return scan.at_end();
}

std::string named(const Piece& piece) {
  switch (piece.kind) {
    case Piece::Kind::kText:
      return "\"" + std::string(piece.text) + "\"";
    case Piece::Kind::kWord:
      return std::string(piece.word->utf8);
    case Piece::Kind::kAddress:
    case Piece::Kind::kNumber:
    case Piece::Kind::kAddressList:
      break;
  }
  return "<" + std::string(piece.text) + ">";
}

std::string written(const LineFormat& format, const LineFields& fields) {
  std::string line;
  Counts counts;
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
        line += hex(fields.addresses.at(counts.addresses++));
        break;
      case Piece::Kind::kNumber:
        line += std::to_string(fields.numbers.at(counts.numbers++));
        break;
      case Piece::Kind::kAddressList:
        for (const Address listed : fields.address_list) {
          line += hex(listed) + std::string(kAfterListed);
        }
        break;
    }
  }
  return line;
}

bool starts_like(const LineFormat& format, std::string_view line) {
  const Piece& first = format.pieces.at(0);
  // substr stops at the line's end, so a line shorter than the text compares unequal.
  return first.kind == Piece::Kind::kText && line.substr(0, first.text.size()) == first.text;
}

std::string spelled(const LineFormat& format, const std::vector<std::int64_t>& known) {
  std::string line = "\"";
  std::size_t numbers = 0;
  for (std::size_t i = 0; i < format.size; ++i) {
    const Piece& piece = format.pieces.at(i);
    if (piece.kind == Piece::Kind::kText) {
      line += piece.text;
    } else if (piece.kind == Piece::Kind::kWord) {
      line += piece.word->utf8;
    } else if (piece.kind == Piece::Kind::kNumber && numbers < known.size()) {
      line += std::to_string(known.at(numbers++));
    } else {
      line += named(piece);
    }
  }
  return line + "\"";
}

}  // namespace diagram
