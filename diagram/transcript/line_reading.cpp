/*
 * Matches a line against a format while forgiving blanks lost or added at its end. read_line walks
 * the pieces with one Scanner, lets read_piece store each field in the next slot of its kind, and
 * stops at a list, which the caller then reads with read_listed. On failure it records the piece,
 * the unread bytes and an address just before them, so that a refusal can say what stood there.
 * named and spelled supply the wording for what was expected.
 */
#include "line_reading.h"

#include "address.h"

namespace diagram {

namespace {

constexpr std::string_view kAfterListed = " ";

// Where the next field of each kind goes.
struct Counts {
  // These advance separately, so a number standing between two addresses does not shift the second
  // one's slot.
  std::size_t addresses = 0;
  std::size_t numbers = 0;
};

// Whether the pieces from `first` on are all blanks, or a list, which may be
// empty: what a line may lose at its end.
bool only_blanks_from(const LineFormat& format, std::size_t first) {
  for (std::size_t i = first; i < format.size; ++i) {
    const Piece& piece = format.pieces.at(i);
    const bool blank = piece.kind == Piece::Kind::kText &&
                       piece.text.find_first_not_of(' ') == std::string_view::npos;
    if (!blank && piece.kind != Piece::Kind::kAddressList) {
      return false;
    }
  }
  return true;
}

// Text, or as much of it as the line holds when the line ends where only
// blanks of it are left.
bool read_text(std::string_view text, Scanner& scan) {
  // The whole text is tried first, so the shortened form counts only where the line is too short
  // for it.
  if (scan.literal(text)) {
    return true;
  }
  const std::string_view rest = scan.rest();
  // For the text " = " and a line that ends in " =", the rest is 2 of 3 bytes, matches the front,
  // and lacks only a blank, so it is taken. A line ending before the "=" is refused.
  const bool cut = rest.size() < text.size() && text.substr(0, rest.size()) == rest &&
                   text.find_first_not_of(' ', rest.size()) == std::string_view::npos;
  return cut && scan.literal(rest);
}

bool read_piece(const Piece& piece, Scanner& scan, LineFields& fields, Counts& counts) {
  switch (piece.kind) {
    case Piece::Kind::kText:
      return read_text(piece.text, scan);
    case Piece::Kind::kWord:
      fields.encoding = scan.word(*piece.word);
      fields.word = piece.word;
      return fields.encoding.has_value();
    case Piece::Kind::kAddress: {
      const std::optional<Address> read = scan.address();
      fields.addresses.at(counts.addresses++) = read.value_or(0);
      return read.has_value();
    }
    case Piece::Kind::kNumber: {
      const std::optional<std::int64_t> read = scan.number();
      fields.numbers.at(counts.numbers++) = read.value_or(0);
      return read.has_value();
    }
    // read_line stops at a list before it calls this function, so a list is not a piece to read
    // here.
    case Piece::Kind::kAddressList:
      break;
  }
  return false;
}

}  // namespace

bool read_line(const LineFormat& format, std::string_view line, LineFields& fields) {
  Scanner scan(line);
  Counts counts;
  fields.encoding.reset();
  fields.word = nullptr;
  std::string_view address_before;
  for (std::size_t i = 0; i < format.size; ++i) {
    const Piece& piece = format.pieces.at(i);
    // A line that ends early is complete if the format has only blanks or a list left. This is
    // tested before read_piece, which would fail on a missing piece.
    if (piece.kind == Piece::Kind::kAddressList || (scan.at_end() && only_blanks_from(format, i))) {
      // The offset of the first unread byte: a line of 20 bytes with 8 left gives 12. It is set
      // only on this path, so it means nothing for a format read to its last piece.
      fields.list_at = line.size() - scan.rest().size();
      break;
    }
    const std::string_view before = scan.rest();
    if (!read_piece(piece, scan, fields, counts)) {
      fields.failed_piece = i;
      fields.failed_at = scan.rest();
      fields.address_before = address_before;
      return false;
    }
    const bool was_address = piece.kind == Piece::Kind::kAddress;
    // What the scanner consumed is the difference of the two rests: 30 bytes before and 16 after
    // make an address of 14 characters. Any other piece empties it, so it names only an address
    // directly before the stop.
    address_before = was_address ? before.substr(0, before.size() - scan.rest().size()) : "";
  }
  fields.failed_piece = format.size;
  fields.failed_at = scan.rest();
  fields.address_before = address_before;
  // Bytes left over are no failure when the format ends in a list, since they are the list itself,
  // not yet checked.
  return only_blanks(scan.rest()) ||
         format.pieces.at(format.size - 1).kind == Piece::Kind::kAddressList;
}

bool only_blanks(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::optional<Address> read_listed(Scanner& scan, bool line_ends) {
  const std::optional<Address> listed = scan.address();
  // Without line_ends, an address that reaches the end of scan is refused, because more of its
  // digits may follow in bytes not held yet.
  if (!listed || !(scan.literal(kAfterListed) || (line_ends && scan.at_end()))) {
    return std::nullopt;
  }
  return listed;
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

bool starts_like(const LineFormat& format, std::string_view line) {
  const Piece& first = format.pieces.at(0);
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
