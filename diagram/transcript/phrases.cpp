/*
 * Turns the facts of a refused line (objects, row and element numbers, addresses, formats) into
 * English and returns the text by value, with no state kept between calls. Small helpers such as
 * row, span, distance and shown make fragments, name and line describe objects and formats, and
 * the longer phrases join these, so rewording a helper changes the messages built on it. The
 * checks themselves are the caller's: a phrase takes it as given that its rule was broken, and
 * some work out what was found from that alone.
 */
#include "phrases.h"

#include <limits>
#include <optional>

#include "address.h"
#include "counted.h"
#include "quoted.h"

namespace diagram::phrase {

namespace {

std::string row(std::int64_t k) { return "row " + std::to_string(k); }

std::string encoding_name(Encoding encoding) {
  return encoding == Encoding::kCp949 ? "code page 949" : "UTF-8";
}

std::string line_end_name(bool crlf) { return crlf ? "CRLF" : "LF"; }

// How far after `from` the address `to` lies, in words.
std::string distance(Address from, Address to) {
  // Tested first, since equal addresses would otherwise come out as "0 bytes before".
  if (to == from) {
    return "the same address";
  }
  // The smaller address is taken from the larger, so the difference cannot wrap: from 0x1000 to
  // 0x1010 gives "16 bytes after", and the other way round "16 bytes before".
  return to > from ? std::to_string(to - from) + " bytes after"
                   : std::to_string(from - to) + " bytes before";
}

// Up to a few characters of a line, quoted: the words as words, whichever
// encoding they are in, and every byte that is no text escaped.
std::string shown(std::string_view bytes) {
  // A refused line may be long or no text at all, so the message quotes at most this much of it.
  constexpr std::size_t kMostShown = 24;
  return quoted(bytes, '"', kMostShown);
}

// The address at which a read stopped, when capitals stopped it: its digits
// read, and the hex digits of either case after them, which hold a capital.
std::optional<std::string> in_capitals(const LineFormat& format, const LineFields& fields) {
  // failed_piece is format.size when every piece matched and text was left over. There is no piece
  // to look up then and at() would throw, so kText stands for "not at an address".
  const Piece::Kind failed = fields.failed_piece < format.size
                                 ? format.pieces.at(fields.failed_piece).kind
                                 : Piece::Kind::kText;
  const bool at_address = failed == Piece::Kind::kAddress || failed == Piece::Kind::kAddressList;
  // A capital can stop a read in two places: at the address itself, or at the piece after it, when
  // lower-case digits came first and seemed to end the address. address_before holds those digits
  // in the second case; with neither, capitals are not the cause.
  if (!at_address && fields.address_before.empty()) {
    return std::nullopt;
  }
  // With "7f" in address_before and "Fd " at the stop, the digits joined are "7fFd". If only hex
  // digits are left, find_first_not_of gives npos and substr takes them all.
  const std::size_t digits = fields.failed_at.find_first_not_of("0123456789abcdefABCDEF");
  const std::string digits_seen =
      std::string(fields.address_before) + std::string(fields.failed_at.substr(0, digits));
  const bool capitals = digits_seen.find_first_of("ABCDEF") != std::string::npos;
  // Without a capital the read stopped for another reason, and a run of digits wider than an
  // address is wrong in either case of letter. Both are left to mismatch's general wording.
  if (!capitals || digits_seen.size() > kWidestAddress) {
    return std::nullopt;
  }
  return digits_seen;
}

// Both ends are inclusive: last is an address within the object, not the one past it.
std::string span(Address first, Address last) {
  return "(" + hex(first) + " to " + hex(last) + ")";
}

}  // namespace

std::string name(const Object& object) {
  switch (object.kind) {
    case Object::Kind::kGrid:
      return "the grid";
    case Object::Kind::kRowArray:
      return "the row array";
    case Object::Kind::kRowArrayAllocation:
      return "the row array with new[]'s count before it";
    case Object::Kind::kRowObject:
      return row(object.row) + "'s object";
    case Object::Kind::kBlock:
      return row(object.row) + "'s block";
  }
  // Reached only by a kind outside the enumerators. The switch has no default, so a compiler that
  // warns about unhandled enumerators can point out a new kind here.
  return {};
}

std::string line(const LineFormat& format, const std::vector<std::int64_t>& known) {
  return std::string(format.what) + " " + spelled(format, known);
}

std::string storage_line(std::int64_t k) { return row(k) + "'s " + line(lines::kStorage); }

// Not made with line(), because the row and element stand between the format's name and its
// spelling.
std::string cell_line(std::int64_t k, std::int64_t p, std::int64_t cnt) {
  return "the " + std::string(lines::kCell.what) + " of " + row(k) + "'s element " +
         std::to_string(p) + " " + spelled(lines::kCell, {k, p, cnt});
}

std::string row_destroyed_line(std::int64_t k) {
  return row(k) + "'s " + line(lines::kRowDestroyed);
}

// Meant only for a grid with fewer than 2 rows or 2 columns, as indexes start at 0: 3 rows of 1
// column read "a 3 x 1 grid". With no rows there is no column count worth stating, so it is left
// out.
std::string stop_line(const Run& run) {
  const std::string grid =
      run.rows == 0 ? "a grid of 0 rows"
                    : "a " + std::to_string(run.rows) + " x " + std::to_string(run.cols) + " grid";
  return line(lines::kStop) + ": " + grid + " has no cell (1, 1) to read back";
}

std::string mismatch(const std::string& expected, const LineFormat& format,
                     const LineFields& fields) {
  // Asked first, because a capital after some lower-case digits stops the read at the piece after
  // the address, and the wording below would blame that piece.
  if (const std::optional<std::string> capitals = in_capitals(format, fields)) {
    return expected + ", found the address \"" + *capitals +
           "\" written in capitals, where the demo writes lower case";
  }
  // Every piece matched and text remains. This must come before the lookup below, which has no
  // piece at this index.
  if (fields.failed_piece >= format.size) {
    return expected + ", found " + shown(fields.failed_at) + " after its end";
  }
  const std::string piece = named(format.pieces.at(fields.failed_piece));
  // The line ended too early, so there are no characters to quote.
  if (fields.failed_at.empty()) {
    return expected + ", found the end of the line where " + piece + " belongs";
  }
  return expected + ", found " + shown(fields.failed_at) + " where " + piece + " belongs";
}

std::string either(const std::string& first, const std::string& second) {
  return first + ", or " + second;
}

std::string at_end_of_input(const std::string& expected) {
  return expected + ", found the end of the input";
}

std::string empty_transcript(const std::string& expected) {
  return at_end_of_input(expected) +
         ": the input is empty, as a run's transcript is when it runs out of memory before its "
         "first line, making its row array, and there is nothing to draw";
}

std::string unwinding_line() {
  return "a row's " + line(lines::kRowDestroyed) +
         ", one for every row as the grid's constructor unwinds when Setlen runs out of memory";
}

// The failed row is destroyed too, so a failed_row of 2 calls for three lines or more, for rows 0,
// 1 and 2.
std::string unwound_line(std::int64_t failed_row) {
  return "another " + line(lines::kRowDestroyed) + ": " + row(failed_row) +
         "'s Setlen ran out of memory, so the unwinding destroys rows 0 to " +
         std::to_string(failed_row) + " at least, one line each";
}

std::string after_end(const std::string& expected, std::string_view found) {
  constexpr std::string_view kDemosMessage = "array2d_demo: ";
  // substr from 0 never throws: a line shorter than the message's start is compared whole and is
  // simply unequal.
  if (found.substr(0, kDemosMessage.size()) != kDemosMessage) {
    return expected;
  }
  return expected +
         ", found the demo's message on standard error, which is no part of its transcript: "
         "save standard output alone (array2d_demo > run.txt)";
}

// C++ destroys an array's elements from last to first, so row 0's line is the final one.
std::string end_after_destruction() {
  return "the end of the input after row 0's " + std::string(lines::kRowDestroyed.what);
}

std::string end_after_stop() {
  return "the end of the input after " + std::string(lines::kStop.what) + " " +
         spelled(lines::kStop);
}

std::string line_end_within(std::size_t bytes) {
  return "a line end within " + std::to_string(bytes) + " bytes";
}

// What was found is taken to be the opposite of crlf_expected, so this holds only once the two are
// known to differ.
std::string same_line_end(bool crlf_expected, LineNumber first) {
  return "a line ended by " + line_end_name(crlf_expected) + ", as line " + std::to_string(first) +
         " is, found " + line_end_name(!crlf_expected);
}

std::string wide_text(const TextEncoding& encoding) {
  const std::string form = encoding.unit == 2 ? "UTF-16" : "UTF-32";
  // Unmarked little-endian UTF-16 gives "-f UTF-16LE", marked gives "-f UTF-16". Naming the order
  // for marked text would make iconv keep the mark as a character of the output.
  const std::string order = encoding.little_endian ? "LE" : "BE";
  // iconv reads the byte order from the mark; without one it must be told.
  const std::string from = encoding.marked ? form : form + order;
  return "a transcript in UTF-8 or code page 949, found " + form + " (" +
         (encoding.little_endian ? "little" : "big") + "-endian): convert it with iconv -f " +
         from + " -t UTF-8";
}

std::string same_encoding(const KoreanWord& word, Encoding expected, LineNumber first) {
  // Only two encodings are told apart, so the one found is whichever was not expected; call this
  // only on a difference.
  const Encoding found = expected == Encoding::kCp949 ? Encoding::kUtf8 : Encoding::kCp949;
  return std::string(word.utf8) + " in " + encoding_name(expected) + ", as line " +
         std::to_string(first) + " writes its Korean word, found it in " + encoding_name(found);
}

std::string row_spacing(Address row0, Address row1) {
  return "row 1's address one row object (a pointer and an int: 8 or 16 bytes) after row 0's, "
         "found it " +
         distance(row0, row1);
}

std::string same_row_addresses(LineNumber first, Address row0, Address row1) {
  return "the same two row addresses as line " + std::to_string(first) + ", " + hex(row0) +
         " and " + hex(row1);
}

std::string not_null(const Object& object) {
  return name(object) + " at an address other than 0, the null pointer";
}

// An array exactly pointer_size bytes up is refused too, as its count would then lie at address 0
// itself.
std::string count_above_null(std::uint64_t pointer_size, Address found) {
  return "the row array more than " + std::to_string(pointer_size) +
         " bytes above address 0, for new[] keeps its count in the pointer-wide word before it, "
         "found " +
         hex(found);
}

std::string aligned(const Object& object, std::uint64_t bytes, Address found) {
  const std::string unit = bytes == kIntSize ? "an int" : std::to_string(bytes) + "-byte pointers";
  return name(object) + " at an address aligned for " + unit + ", found " + hex(found);
}

std::string within_pointer_reach(const Object& object, std::uint64_t pointer_size, Address last) {
  return name(object) + " within the addresses that " + std::to_string(pointer_size) +
         "-byte pointers hold, found it reaching " + hex(last);
}

std::string below_top(const Object& object) {
  return name(object) + " below the top of the address space";
}

std::string row_address(std::int64_t k, Address expected, Address found, std::uint64_t row_size,
                        LineNumber header) {
  // Row 0 has no row before it to measure from, so its address is held against the header line's
  // instead.
  if (k == 0) {
    return "row 0's address " + hex(expected) + ", as line " + std::to_string(header) +
           " gives it, found " + hex(found);
  }
  return row(k) + "'s address one row object (" + std::to_string(row_size) + " bytes) after " +
         row(k - 1) + "'s, " + hex(expected) + ", found " + hex(found);
}

// Needs p of at least 1, since the address is measured from element p - 1.
std::string next_element(std::int64_t k, std::int64_t p, Address previous, Address found) {
  const std::string after = "the address of " + row(k) + "'s element " + std::to_string(p) +
                            " one int (" + std::to_string(kIntSize) + " bytes) after element " +
                            std::to_string(p - 1) + "'s, ";
  // Compared by subtraction, because previous + kIntSize could itself wrap: with 4-byte ints,
  // 0xfffffffffffffffc + 4 would be shown as address 0. The sum is then written out unevaluated.
  if (previous > std::numeric_limits<Address>::max() - kIntSize) {
    return after + hex(previous) + " + " + std::to_string(kIntSize) +
           ", which would lie past the top of the address space, found " + hex(found);
  }
  return after + hex(previous + kIntSize) + ", found " + hex(found);
}

std::string element_count(std::int64_t k, std::int64_t expected, std::int64_t found) {
  return count_of(expected, "element address", "element addresses") + " for " + row(k) +
         ", as many as row 0 has, found " + std::to_string(found);
}

std::string at_most_rows(std::int64_t most) {
  return "at most " + std::to_string(most) + " rows, as many as an int counts";
}

std::string at_most_cells(std::int64_t most) {
  return "at most " + std::to_string(most) + " cells, as many as an int counts";
}

// Later and earlier go by the lines that placed the objects, not by their addresses: the later
// line is the one refused, so its object is named first.
std::string apart(const Object& later, Address later_first, Address later_last,
                  const Object& earlier, Address earlier_first, Address earlier_last) {
  return name(later) + " " + span(later_first, later_last) + " apart from " + name(earlier) + " " +
         span(earlier_first, earlier_last) + ", found them overlapping";
}

std::string cell_row(std::int64_t k, std::int64_t p, Address expected, Address found) {
  return row(k) + "'s address " + hex(expected) + " in the " + std::string(lines::kCell.what) +
         " of " + row(k) + "'s element " + std::to_string(p) + ", found " + hex(found);
}

std::string cell_element(std::int64_t k, std::int64_t p, Address block, std::uint64_t block_size,
                         Address found) {
  // With a block of 16 bytes at 0x1000 and 4-byte ints, element 3 is expected at 0x100c.
  const Address expected = block + static_cast<std::uint64_t>(p) * kIntSize;
  // The start of the last element, not the block's last byte. The block must hold at least one
  // int, or the subtraction would go below its start.
  const Address last = block + block_size - kIntSize;
  const bool inside = found >= block && found <= last;
  // An address inside the block is named by its element, which shows a mixed-up index at once: in
  // a 16-byte block at 0x1000, 0x1004 is element 1's. 0x1010 lies past the last element, so the
  // block's span is given instead.
  return "the address of " + row(k) + "'s element " + std::to_string(p) + ", " + hex(expected) +
         ", found " + hex(found) +
         (inside ? ", element " + std::to_string((found - block) / kIntSize) + "'s"
                 : ", which is not in " + row(k) + "'s block " + span(block, last));
}

std::string stored_value(std::int64_t k, std::int64_t p, std::int64_t expected,
                         std::int64_t found) {
  return "the value just stored in " + row(k) + "'s element " + std::to_string(p) + ", " +
         std::to_string(expected) + ", found " + std::to_string(found);
}

// The expected value is the one the cell's own line reported, so a mismatch means two lines of the
// transcript disagree.
std::string read_back_value(std::int64_t expected, std::int64_t found) {
  return "cell (1, 1)'s value as its cell line stored it, " + std::to_string(expected) +
         ", found " + std::to_string(found);
}

}  // namespace diagram::phrase
