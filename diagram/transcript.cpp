/*
 * Turns the demo's printed transcript back into a Run, holding each line to what the earlier ones
 * imply. The row array's lines give the address and size of the row objects, and the storage lines
 * that follow give the rows, the columns and the blocks. The cell lines are then checked against
 * addresses computed from those. All steps share one line reader and one Run, so parse() has to
 * call them in the order of the transcript. A failed check goes to refuse(), and the code after it
 * counts on not being reached.
 */
#include "transcript.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "bad_transcript.h"
#include "format.h"
#include "line_reader.h"
#include "scanner.h"
#include "story.h"
#include "words.h"

namespace diagram {

namespace {

// The fixed pieces of the demo's lines, blank for blank.
constexpr std::string_view kGridLabel = "this2             ";
constexpr std::string_view kAfterAddress = "    ";
constexpr std::string_view kRowArrayIndexed = "2 arr2[]  : ";
constexpr std::string_view kRowArrayPointer = "2 arr2    : ";
constexpr std::string_view kPairGap = "  ";
// Also the mark by which parse() tells a storage line from the line that ends them.
constexpr std::string_view kRowLabel = "this              ";
constexpr std::string_view kStorageLabel = "1 arr1   :  ";
constexpr std::string_view kAfterElement = " ";
constexpr std::string_view kCellRow = "-  k:";
constexpr std::string_view kCellElement = "   p:";
constexpr std::string_view kCellCount = "   cnt:";
constexpr std::string_view kCellMain = "       main    ";
constexpr std::string_view kCellGap = "  ";
constexpr std::string_view kCellEnd = "=";
constexpr std::string_view kRule = "------------------------------------";
constexpr std::string_view kStop = "Out of index range";
constexpr std::string_view kPrintfLabel = "printf   arr[1][1]   :  ";
constexpr std::string_view kCoutLabel = "cout     arr[1][1]   :  ";
constexpr std::string_view kGridDestroyed = "2 Array2";
constexpr std::string_view kRowDestroyed = "1 Array1";

// A row object is a pointer and an int, padded to the pointer's alignment.
constexpr std::uint64_t kRowObjectWith4BytePointer = 8;
// 8 + 4 = 12 bytes, padded to 16; with a 4-byte pointer, 4 + 4 = 8 needs no padding.
constexpr std::uint64_t kRowObjectWith8BytePointer = 16;
// The demo counts rows and cells in an int.
constexpr std::int64_t kMaxCount = INT_MAX;
// Bounds the row objects in storage_line(), so that row_address() can't wrap around.
constexpr Address kLastAddress = std::numeric_limits<Address>::max();

std::string str(std::int64_t n) { return std::to_string(n); }

std::string cell_line_named(std::int64_t k, std::int64_t p, std::int64_t cnt) {
  return "the cell line of k:" + str(k) + ", p:" + str(p) + " and cnt:" + str(cnt);
}

std::string storage_line_named(std::int64_t k) {
  return "row " + str(k) + "'s storage line: this, the row's address, " +
         std::string(kConstructor.utf8) + "1 arr1   :  and its element addresses";
}

// How far after `from` the address `to` lies, in words.
std::string distance(Address from, Address to) {
  // The smaller address is taken from the larger, so the subtraction itself never goes below zero:
  // from 0x1000 to 0x1010 is "16 bytes after".
  if (to == from) {
    return "the same address";
  }
  return to > from ? str(static_cast<std::int64_t>(to - from)) + " bytes after"
                   : str(static_cast<std::int64_t>(from - to)) + " bytes before";
}

// What a line was expected to be: given as text, or as a function that
// writes it, so that a million good lines build no message.
template <typename Named>
std::string describe(const Named& named) {
  // Chosen at compile time: a callable is run here, when a refusal needs its words, and a text is
  // returned as it stands.
  if constexpr (std::is_invocable_v<const Named&>) {
    return named();
  } else {
    return named;
  }
}

// A stretch of the heap that holds one object, for finding overlaps.
struct Extent {
  Address first = 0;
  // Inclusive, so that an extent may reach the highest address without its end wrapping to 0.
  Address last = 0;  // its last byte
  std::string name;
  LineNumber line = 0;  // where it was made
};

// Reads a transcript line by line, in the order the demo writes it, into
// the Run it owns until parse() hands it over. Every check refuses the line
// being read, so the first fault in the input is the one reported.
class Parser {
 public:
  explicit Parser(std::istream& in) : lines_(in) {}

  Run parse();

 private:
  // The next line; at the end of the input, refuses it, expecting `named`.
  template <typename Named>
  std::string_view take(const Named& named) {
    const std::optional<std::string_view> line = lines_.next();
    if (!line) {
      refuse(lines_.number(), describe(named) + ", found the end of the input");
    }
    return *line;
  }

  // Returns when ok; otherwise refuses the current line, expecting `named`.
  template <typename Named>
  void expect(bool ok, const Named& named) const {
    // Callers dereference optionals right after testing them in a call to this, so it must not
    // return when ok is false.
    if (!ok) {
      refuse(lines_.number(), describe(named));
    }
  }

  void grid_line();
  void row_array_lines();
  [[nodiscard]] std::pair<Address, Address> row_pair(std::string_view line, std::string_view label,
                                                     const std::string& named) const;
  void storage_line(std::string_view line);
  void keep_drawn(std::int64_t k, Address object);
  void finish_drawn();
  void check_blocks_apart() const;
  // The line after the storage lines: names the storage line it might have been.
  [[nodiscard]] std::string or_storage_line(const std::string& named) const;
  void cell_lines(std::string_view first);
  // `drawn` is null for a cell the picture leaves out; its line is checked all the same but not
  // kept.
  void cell_line(std::string_view line, std::int64_t k, std::int64_t p, Row* drawn);
  void rule(std::string_view line, const std::string& named);
  void read_back();
  void stop();
  void destruction();
  void end_of_input(const std::string& after);

  // With 16-byte rows, row 2 lies 32 bytes past the row array's start. Needs row_array_lines() to
  // have set both values.
  [[nodiscard]] Address row_address(std::int64_t k) const {
    return run_.row_array + static_cast<std::uint64_t>(k) * run_.row_size;
  }
  // Rows of no ints add nothing to run_.blocks, so this may be called only when there are columns
  // and row k's storage line has been read.
  [[nodiscard]] Address block_of(std::int64_t k) const {
    return run_.blocks[static_cast<std::size_t>(k)];
  }
  // Decides how the transcript must end: a 2 x 2 grid is read back and destroyed, while a 1 x 5
  // grid has no row 1 and must stop.
  [[nodiscard]] bool has_cell_1_1() const { return run_.rows >= 2 && run_.cols >= 2; }
  Row* drawn_row(std::int64_t k);

  LineReader lines_;
  Run run_;
  // Storage lines follow one another without a break, so row k was made on this line + k, and no
  // line number per block has to be stored.
  LineNumber first_storage_line_ = 0;
  // Set by cell_line() at k:1, p:1 and compared with both read-back lines. With 3 columns it is 1
  // * 3 + 1 = 4.
  std::int64_t cell_1_1_ = 0;
};

Run Parser::parse() {
  grid_line();
  row_array_lines();
  // The first storage line hasn't been taken yet, hence the + 1.
  first_storage_line_ = lines_.number() + 1;
  std::string_view line = take([&] { return or_storage_line("the rule of 36 hyphens"); });
  // The transcript doesn't announce its number of rows, so the loop reads one line ahead. The
  // first line without the row label ends it and stays in `line` for the cell lines or the rule.
  while (line.substr(0, kRowLabel.size()) == kRowLabel) {
    storage_line(line);
    line = take([&] { return or_storage_line("the cell line of k:0, p:0 and cnt:0"); });
  }
  // The number of rows is final only here. The surplus row has to go before cell_lines() looks up
  // pointers into drawn_rows, which an erase would make invalid.
  finish_drawn();
  check_blocks_apart();
  // With no cells, the line already in hand must be the rule itself, so no other is taken.
  if (run_.cells() > 0) {
    cell_lines(line);
    line = take(std::string("the rule of 36 hyphens after the cell lines"));
  }
  rule(line, run_.cells() > 0 ? "the rule of 36 hyphens after the cell lines"
                              : or_storage_line("the rule of 36 hyphens"));
  run_.rule_line = lines_.number();
  if (has_cell_1_1()) {
    read_back();
    destruction();
    end_of_input("row 0's destruction line");
  } else {
    stop();
    end_of_input("Out of index range, where the process ended");
  }
  // run_ is a member, so a plain return would copy it, blocks and all. The parser can't be used
  // for a second transcript after this.
  return std::move(run_);
}

void Parser::grid_line() {
  const std::string named = "the grid's line: this2 and the grid's address";
  Scanner scan(take(named));
  // The label and the address are scanned in statements of their own, to fix their order; the rest
  // of the line is scanned inside the test, once both have been found.
  const bool labelled = scan.literal(kGridLabel);
  const std::optional<Address> grid = scan.address();
  expect(labelled && grid && scan.literal(kAfterAddress) && scan.at_end(), named);
  run_.grid = *grid;
  run_.grid_line = lines_.number();
}

// Reads either of the row array's two lines, which differ in their label alone, so that the caller
// can compare the pairs they give.
std::pair<Address, Address> Parser::row_pair(std::string_view line, std::string_view label,
                                             const std::string& named) const {
  Scanner scan(line);
  const bool labelled = scan.word(kConstructor) && scan.literal(label);
  const std::optional<Address> row0 = scan.address();
  const bool gap = scan.literal(kPairGap);
  const std::optional<Address> row1 = scan.address();
  expect(labelled && row0 && gap && row1 && scan.at_end(), named);
  return {*row0, *row1};
}

void Parser::row_array_lines() {
  const std::string first_named = "the row array's line: " + std::string(kConstructor.utf8) +
                                  "2 arr2[]  : and the addresses of rows 0 and 1";
  const std::pair<Address, Address> rows =
      row_pair(take(first_named), kRowArrayIndexed, first_named);
  const Address row0 = rows.first;
  const Address row1 = rows.second;
  run_.row_array_line = lines_.number();
  // The order is tested before the difference, which would wrap if row 1 came first. Rows at
  // 0x1000 and 0x1010 differ by 16, the size of a row object with an 8-byte pointer.
  expect(row1 > row0 && (row1 - row0 == kRowObjectWith4BytePointer ||
                         row1 - row0 == kRowObjectWith8BytePointer),
         [&] {
           return "row 1's address one row object (a pointer and an int: 8 or 16 bytes) after "
                  "row 0's, found it " +
                  distance(row0, row1);
         });
  // run_ needs the row size before the next check asks it for the pointer size.
  run_.row_array = row0;
  run_.row_size = row1 - row0;
  // With 8-byte pointers, 0x1004 is refused: 4100 % 8 leaves 4.
  expect(row0 % run_.pointer_size() == 0, [&] {
    return "the row array at an address aligned for its " +
           str(static_cast<std::int64_t>(run_.pointer_size())) + "-byte pointers, found " +
           hex(row0);
  });
  const std::string second_named =
      "the row array's second line: " + std::string(kConstructor.utf8) +
      "2 arr2    : and the addresses of rows 0 and 1";
  expect(row_pair(take(second_named), kRowArrayPointer, second_named) == rows, [&] {
    return "the same two row addresses as line " + std::to_string(run_.row_array_line) + ", " +
           hex(row0) + " and " + hex(row1);
  });
}

void Parser::storage_line(std::string_view line) {
  // run_.rows counts the rows accepted so far, so it is this row's index until the end of the
  // method raises it.
  const std::int64_t k = run_.rows;
  const auto named = [k] { return storage_line_named(k); };
  expect(k < kMaxCount,
         [] { return "at most " + str(kMaxCount) + " rows, as many as an int counts"; });
  Scanner scan(line);
  const bool labelled = scan.literal(kRowLabel);
  const std::optional<Address> object = scan.address();
  expect(labelled && object && scan.literal(kAfterAddress) && scan.word(kConstructor) &&
             scan.literal(kStorageLabel),
         named);
  // Must come before row_address(k) is used. The bound is subtracted rather than added to, so the
  // test itself can't wrap. With 16-byte rows and an array starting 15 bytes below the last
  // address, row 0 needs 15 <= 15 and passes; row 1 needs 31 <= 15 and is refused.
  expect(static_cast<std::uint64_t>(k + 1) * run_.row_size - 1 <= kLastAddress - run_.row_array,
         [&] { return "row " + str(k) + "'s object below the top of the address space"; });
  expect(*object == row_address(k), [&] {
    return k == 0 ? "row 0's address " + hex(row_address(0)) + ", as line " +
                        std::to_string(run_.row_array_line) + " gives it, found " + hex(*object)
                  : "row " + str(k) + "'s address one row object (" +
                        str(static_cast<std::int64_t>(run_.row_size)) + " bytes) after row " +
                        str(k - 1) + "'s, " + hex(row_address(k)) + ", found " + hex(*object);
  });
  std::int64_t count = 0;
  Address first = 0;
  Address previous = 0;
  // A row of no ints ends right after its label: the loop doesn't run and count stays 0.
  while (!scan.at_end()) {
    const std::optional<Address> element = scan.address();
    expect(element && scan.literal(kAfterElement), named);
    // Element 0 is enough to test, since each later element must lie exactly one int after the one
    // before.
    expect(count > 0 || *element % kIntSize == 0, [&] {
      return "row " + str(k) + "'s element 0 at an address aligned for an int, found " +
             hex(*element);
    });
    // Testing for a greater address first keeps the difference from wrapping when the addresses go
    // down.
    expect(count == 0 || (*element > previous && *element - previous == kIntSize), [&] {
      return "the address of row " + str(k) + "'s element " + str(count) +
             " one int (4 bytes) after element " + str(count - 1) + "'s, " +
             hex(previous + kIntSize) + ", found " + hex(*element);
    });
    first = count == 0 ? *element : first;
    previous = *element;
    ++count;
  }
  // Row 0 fixes the number of columns, and every later row is held to it.
  if (k == 0) {
    run_.cols = count;
  }
  expect(count == run_.cols, [&] {
    return count_of(run_.cols, "element address", "element addresses") + " for row " + str(k) +
           ", as many as row 0 has, found " + str(count);
  });
  // Dividing avoids a product that could pass the limit, and the test for 0 guards the division.
  // With a 32-bit int and 3 columns, at most 2147483647 / 3 = 715827882 rows pass. This also keeps
  // every cnt within an int.
  expect(run_.cols == 0 || k + 1 <= kMaxCount / run_.cols,
         [] { return "at most " + str(kMaxCount) + " cells, as many as an int counts"; });
  // Without elements `first` is still 0 and stands for no block, so nothing is stored.
  if (run_.cols > 0) {
    run_.blocks.push_back(first);
  }
  ++run_.rows;
  // Comes after the push above, because keep_drawn() looks up this row's block.
  keep_drawn(k, *object);
}

void Parser::keep_drawn(std::int64_t k, Address object) {
  // Which rows are drawn depends on how many there are in the end: keep the
  // first kHead, and of the later ones the last kTail + 1, the most a row
  // count can still need.
  Row row;
  row.index = k;
  row.object = object;
  row.made_line = lines_.number();
  // A row of no ints keeps an empty `block`, which the text picture tests before drawing one.
  if (run_.cols > 0) {
    row.block = block_of(k);
  }
  run_.drawn_rows.push_back(row);
  if (run_.drawn_rows.size() > static_cast<std::size_t>(Shown::kHead + Shown::kTail + 1)) {
    // The row at kHead is the oldest of the later ones. Dropping it keeps the list in row order
    // and its length bounded, however many rows come.
    run_.drawn_rows.erase(run_.drawn_rows.begin() + Shown::kHead);
  }
}

void Parser::finish_drawn() {
  // A picture with rows left out shows the first kHead and the last kTail, one fewer than
  // keep_drawn() holds, so the oldest of the later ones goes. Must run once, after the last
  // storage line.
  if (Shown(run_.rows).elided()) {
    run_.drawn_rows.erase(run_.drawn_rows.begin() + Shown::kHead);
  }
}

// Sorts the extents by first address and compares neighbours. That is enough: if any two overlap,
// the lower one also reaches into its next neighbour.
void Parser::check_blocks_apart() const {
  std::vector<Extent> extents;
  // Without rows the array takes up no bytes, and the - 1 would put its last byte before its
  // first.
  if (run_.rows > 0) {
    extents.push_back({run_.row_array,
                       run_.row_array + static_cast<std::uint64_t>(run_.rows) * run_.row_size - 1,
                       "the row array", run_.row_array_line});
  }
  for (std::int64_t k = 0; k < static_cast<std::int64_t>(run_.blocks.size()); ++k) {
    extents.push_back({block_of(k), block_of(k) + run_.block_size() - 1,
                       "row " + str(k) + "'s block",
                       first_storage_line_ + static_cast<LineNumber>(k)});
  }
  std::sort(extents.begin(), extents.end(),
            [](const Extent& a, const Extent& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < extents.size(); ++i) {
    const Extent& lower = extents[i - 1];
    const Extent& upper = extents[i];
    if (upper.first <= lower.last) {
      // The sort is by address, so the line numbers tell which of the two was made later. That
      // one's line is refused, not the line last read.
      const Extent& later = upper.line > lower.line ? upper : lower;
      const Extent& earlier = upper.line > lower.line ? lower : upper;
      refuse(later.line, later.name + " (" + hex(later.first) + " to " + hex(later.last) +
                             ") apart from " + earlier.name + " (" + hex(earlier.first) + " to " +
                             hex(earlier.last) + "), found them overlapping");
    }
  }
}

// run_.rows is the index the next storage line would have, so the message offers both lines that
// could stand here.
std::string Parser::or_storage_line(const std::string& named) const {
  return storage_line_named(run_.rows) + ", or " + named;
}

// Gives null for a row that is left out. The pointer holds as long as drawn_rows isn't changed, so
// call this after finish_drawn().
Row* Parser::drawn_row(std::int64_t k) {
  const auto found = std::find_if(run_.drawn_rows.begin(), run_.drawn_rows.end(),
                                  [k](const Row& row) { return row.index == k; });
  return found == run_.drawn_rows.end() ? nullptr : &*found;
}

void Parser::cell_lines(std::string_view first) {
  run_.first_cell_line = lines_.number();
  const Shown drawn_elements(run_.cols);
  for (std::int64_t k = 0; k < run_.rows; ++k) {
    Row* drawn = drawn_row(k);
    for (std::int64_t p = 0; p < run_.cols; ++p) {
      // Cells are counted row by row: with 3 columns, row 2's element 1 has cnt 2 * 3 + 1 = 7.
      const std::int64_t cnt = k * run_.cols + p;
      // parse() has already read the first cell line to find the end of the storage lines; the
      // others are taken here.
      const std::string_view line =
          cnt == 0 ? first : take([&] { return cell_line_named(k, p, cnt); });
      cell_line(line, k, p, drawn != nullptr && drawn_elements.contains(p) ? drawn : nullptr);
    }
  }
}

void Parser::cell_line(std::string_view line, std::int64_t k, std::int64_t p, Row* drawn) {
  const std::int64_t cnt = k * run_.cols + p;
  const auto named = [&] {
    // Before the first cell line one more storage line could have come, so its message names both.
    return cnt == 0 ? or_storage_line(cell_line_named(k, p, cnt)) : cell_line_named(k, p, cnt);
  };
  Scanner scan(line);
  // A number that can't be read gives an empty optional, which equals no value, so it fails the
  // comparison without a test of its own.
  const bool counted = scan.literal(kCellRow) && scan.number() == k && scan.literal(kCellElement) &&
                       scan.number() == p && scan.literal(kCellCount) && scan.number() == cnt &&
                       scan.literal(kCellMain);
  const std::optional<Address> row = scan.address();
  const bool gap = scan.literal(kCellGap);
  const std::optional<Address> element = scan.address();
  const bool second_gap = scan.literal(kCellGap);
  const std::optional<std::int64_t> value = scan.number();
  expect(counted && row && gap && element && second_gap && value && scan.literal(kCellEnd) &&
             scan.at_end(),
         named);
  expect(*row == row_address(k), [&] {
    return "row " + str(k) + "'s address " + hex(row_address(k)) + " in " +
           cell_line_named(k, p, cnt) + ", found " + hex(*row);
  });
  const Address block = block_of(k);
  const Address expected = block + static_cast<std::uint64_t>(p) * kIntSize;
  expect(*element == expected, [&] {
    // The address of the last element, not of the last byte. For 3 ints at 0x2000 it is 0x2008, so
    // 0x2004 found in place of element 2 is reported as element 1's.
    const Address last = block + run_.block_size() - kIntSize;
    const bool inside = *element >= block && *element <= last;
    return "the address of row " + str(k) + "'s element " + str(p) + ", " + hex(expected) +
           ", found " + hex(*element) +
           (inside ? ", element " + str(static_cast<std::int64_t>((*element - block) / kIntSize)) +
                         "'s"
                   : ", which is not in row " + str(k) + "'s block (" + hex(block) + " to " +
                         hex(last) + ")");
  });
  // Each cell must hold its own running count, so the value can be foretold from k and p.
  expect(*value == cnt, [&] {
    return "the value just stored in row " + str(k) + "'s element " + str(p) + ", " + str(cnt) +
           ", found " + str(*value);
  });
  if (k == 1 && p == 1) {
    cell_1_1_ = *value;
  }
  if (drawn != nullptr) {
    // Lines come in order of p, so the cells stay in order, which the text picture needs to place
    // its gap.
    drawn->cells.push_back({p, *element, *value, lines_.number()});
  }
}

void Parser::rule(std::string_view line, const std::string& named) { expect(line == kRule, named); }

void Parser::read_back() {
  // Takes one line, checks its form and then its value, and returns its number. Each call moves
  // the reader on, so the printf line has to be checked before the cout line.
  const auto check = [&](std::string_view label, const std::string& named) {
    Scanner scan(take(named));
    const bool labelled = scan.literal(label);
    const std::optional<std::int64_t> value = scan.number();
    expect(labelled && value && scan.at_end(), named);
    expect(*value == cell_1_1_, [&] {
      return "cell (1, 1)'s value as its cell line stored it, " + str(cell_1_1_) + ", found " +
             str(*value);
    });
    return lines_.number();
  };
  ReadBack back;
  back.value = cell_1_1_;
  back.printf_line =
      check(kPrintfLabel, "cell (1, 1) read back: printf   arr[1][1]   :  and its value");
  back.cout_line =
      check(kCoutLabel, "cell (1, 1) read back again: cout     arr[1][1]   :  and its value");
  run_.read_back = back;
  const std::string named = "the rule of 36 hyphens after the read-back";
  rule(take(named), named);
}

void Parser::stop() {
  const std::string named =
      "Out of index range: " + grid_named(run_) + " has no cell (1, 1) to read back";
  expect(take(named) == kStop, named);
  // A stopped run has this line set and no read-back or destruction lines, since parse() takes one
  // ending or the other.
  run_.stop_line = lines_.number();
}

void Parser::destruction() {
  const std::string destroyed_named =
      "the grid's destruction line: " + std::string(kDestructor.utf8) + "2 Array2";
  Scanner grid(take(destroyed_named));
  expect(grid.word(kDestructor) && grid.literal(kGridDestroyed) && grid.at_end(), destroyed_named);
  run_.grid_destroyed_line = lines_.number();
  // C++ destroys array elements in reverse order, so 3 rows must end as 2, 1, 0. The lines carry
  // no index: a row is known by its position alone.
  for (std::int64_t k = run_.rows - 1; k >= 0; --k) {
    const auto named = [k] {
      return "row " + str(k) + "'s destruction line: " + std::string(kDestructor.utf8) + "1 Array1";
    };
    Scanner row(take(named));
    expect(row.word(kDestructor) && row.literal(kRowDestroyed) && row.at_end(), named);
    // Rows that are left out have no entry to note the line in, but their lines are checked like
    // the others.
    if (Row* drawn = drawn_row(k)) {
      drawn->destroyed_line = lines_.number();
    }
  }
}

void Parser::end_of_input(const std::string& after) {
  // next() runs before the test, so a surplus line is refused under its own number.
  expect(!lines_.next(), [&] { return "the end of the input after " + after; });
}

}  // namespace

// A Parser serves a single transcript, so a temporary is enough: its Run is moved out before it
// goes.
Run parse_transcript(std::istream& in) { return Parser(in).parse(); }

}  // namespace diagram
