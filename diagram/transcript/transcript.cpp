#include "transcript.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "bad_transcript.h"
#include "cell_lines.h"
#include "input.h"
#include "line_reading.h"
#include "line_text.h"
#include "phrases.h"
#include "placement.h"

namespace diagram {

namespace {

// The demo counts rows and cells in an int.
constexpr std::int64_t kMaxCount = INT_MAX;

// One address of a storage line's list and its blank, as the demo writes each.
constexpr LineFormat kListedAddress =
    line_format("a listed address", address("an element's address"), text(" "));

// How many bytes of lines known before they are read are compared at once:
// some dozens of lines, well within what the reader holds.
constexpr std::size_t kBatchBytes = 4096;

// What a line was expected to be: given as text, or as a function that
// writes it, so that a million good lines build no message.
template <typename Named>
std::string describe(const Named& named) {
  if constexpr (std::is_invocable_v<const Named&>) {
    return named();
  } else {
    return named;
  }
}

// Reads a transcript line by line, in the order the demo writes it, into
// the Run it owns until parse() hands it over: one method per kind of line.
// Each line is checked as it is read (its form, and that it agrees with the
// lines before it) and refused at once; where the parts lie is checked over
// the run once it is read (check_placement). Most lines are known before
// they are read, from the lines before them: those are compared with the
// line the demo must have written (LineText) and read piece by piece only
// where they differ, so that a line as the demo wrote it costs a comparison.
class Parser {
 public:
  explicit Parser(ReadBytes read) : lines_(std::move(read)) {}

  // The run, every line read and every part where the layout allows it.
  Run parse();

 private:
  void read_lines();
  // The next line; at the end of the input, refuses it, expecting `named`.
  template <typename Named>
  std::string_view take(const Named& named) {
    const std::optional<std::string_view> line = lines_.next();
    if (!line) {
      refuse(lines_.number(), phrase::at_end_of_input(describe(named)));
    }
    return *line;
  }

  // Returns when ok; otherwise refuses the current line, expecting `named`.
  template <typename Named>
  void expect(bool ok, const Named& named) const {
    if (!ok) {
      refuse(lines_.number(), describe(named));
    }
  }

  // Reads line into fields_ as format says, refusing it, expecting `named`,
  // unless it matches and writes its Korean word as the first word did.
  template <typename Named>
  void read(const LineFormat& format, std::string_view line, const Named& named) {
    expect(read_line(format, line, fields_),
           [&] { return phrase::mismatch(describe(named), format, fields_); });
    if (fields_.encoding) {
      check_encoding();
    }
  }
  template <typename Named>
  void read_next(const LineFormat& format, const Named& named) {
    read(format, take(named), named);
  }

  // Reads lines `from` to `to` (not included), known before they are read:
  // `expected` (text(), next(), move_to(i)) makes line i with its line end.
  // The lines the demo must have written are compared with the input a few
  // kilobytes at a time, and only where some line differs are they taken
  // one by one, each compared again and, when it differs, handed to
  // read_one(i), which reads it piece by piece to accept it in another form
  // a line may take (blanks lost) or refuse it saying what is wrong.
  // taken(first, end) follows each run of lines taken as expected.
  template <typename Expected, typename ReadOne, typename Taken>
  void known_lines(Expected& expected, std::int64_t from, std::int64_t to, const ReadOne& read_one,
                   const Taken& taken) {
    std::array<char, kBatchBytes> batch{};
    for (std::int64_t i = from; i < to;) {
      const std::int64_t first = i;
      std::size_t used = 0;
      for (; i < to && used + expected.text().size() <= batch.size(); ++i, expected.next()) {
        used += expected.text().copy(&batch.at(used), expected.text().size());
      }
      if (used > 0 && lines_.next_are({batch.data(), used}, static_cast<LineNumber>(i - first))) {
        taken(first, i);
        continue;
      }
      i = std::max(i, first + 1);
      expected.move_to(first);
      for (std::int64_t line = first; line < i; ++line, expected.next()) {
        if (lines_.next_are(expected.text(), 1)) {
          taken(line, line + 1);
        } else {
          read_one(line);
        }
      }
    }
  }

  void check_encoding();
  void grid_line();
  void row_array_lines();
  std::pair<Address, Address> row_pair(const LineFormat& format);
  std::string_view storage_lines();
  void storage_line();
  Address elements(std::int64_t k);
  void blanks_after_list(std::int64_t k, std::size_t at);
  Address counted(std::int64_t k, std::int64_t count, Address first);
  void keep_drawn(std::int64_t k, Address object);
  void finish_drawn();
  // The line after the storage lines: names the storage line it might have been.
  [[nodiscard]] std::string or_storage_line(const std::string& named) const;
  void cell_lines(std::string_view first);
  void cell_line(std::string_view line, std::int64_t k, std::int64_t p, Row* drawn);
  void keep_cell(std::int64_t k, std::int64_t p, Address element, std::int64_t value, Row* drawn);
  void keep_cells(std::int64_t from, std::int64_t to,
                  const std::vector<std::int64_t>& drawn_elements);
  // The drawn row that keeps cell (k, p), or null when it is not drawn.
  Row* kept_cell(std::int64_t k, std::int64_t p);
  void read_back();
  void stop();
  void destruction();
  [[nodiscard]] bool begins_as_destruction(std::string_view line);
  void unwinding(std::string_view first);
  std::int64_t unwound_lines();
  void finish_unwound_rows();
  void end_of_input(const std::string& expected);

  [[nodiscard]] Address block_of(std::int64_t k) const {
    return run_.blocks[static_cast<std::size_t>(k)];
  }
  [[nodiscard]] bool has_cell_1_1() const { return run_.rows >= 2 && run_.cols >= 2; }
  Row* drawn_row(std::int64_t k);

  LineReader lines_;
  LineFields fields_;
  // What the demo writes next, to compare with the input: the start of a
  // storage line, and the next address of its list.
  std::optional<LineText> storage_start_;
  LineText listed_{kListedAddress, Encoding::kUtf8};
  Run run_;
  std::optional<Encoding> encoding_;
  LineNumber encoding_line_ = 0;
  std::int64_t cell_1_1_ = 0;
};

Run Parser::parse() {
  try {
    read_lines();
  } catch (const BadTranscript&) {
    // A part placed wrong is named before a later line that disagrees with it.
    check_placement(run_);
    throw;
  }
  check_placement(run_);
  return std::move(run_);
}

void Parser::read_lines() {
  grid_line();
  row_array_lines();
  std::string_view line = storage_lines();
  if (begins_as_destruction(line)) {
    unwinding(line);
    return;
  }
  finish_drawn();
  if (run_.cells() > 0) {
    cell_lines(line);
    line = take(phrase::line(lines::kRule));
  }
  read(lines::kRule, line, [&] {
    return run_.cells() > 0 ? phrase::line(lines::kRule)
                            : or_storage_line(phrase::line(lines::kRule));
  });
  run_.rule_line = lines_.number();
  if (has_cell_1_1()) {
    read_back();
    destruction();
    end_of_input(phrase::end_after_destruction());
  } else {
    stop();
    end_of_input(phrase::end_after_stop());
  }
}

void Parser::check_encoding() {
  if (!encoding_) {
    encoding_ = fields_.encoding;
    encoding_line_ = lines_.number();
  }
  expect(fields_.encoding == encoding_,
         [&] { return phrase::same_encoding(*fields_.word, *encoding_, encoding_line_); });
}

// The first line also says how the file was saved: a UTF-8 byte-order mark
// is skipped, UTF-16 and UTF-32 refused with the command that converts them.
void Parser::grid_line() {
  const std::optional<std::string_view> first = lines_.next();
  if (!first) {
    refuse(lines_.number(), phrase::empty_transcript(phrase::line(lines::kGrid)));
  }
  const std::string_view line = *first;
  const std::optional<TextEncoding> encoding = encoding_of(line);
  expect(!encoding || encoding->unit == 1, [&] { return phrase::wide_text(*encoding); });
  read(lines::kGrid, encoding ? line.substr(kUtf8Mark.size()) : line, phrase::line(lines::kGrid));
  run_.grid = fields_.addresses[0];
  run_.grid_line = lines_.number();
}

std::pair<Address, Address> Parser::row_pair(const LineFormat& format) {
  read_next(format, phrase::line(format));
  return {fields_.addresses[0], fields_.addresses[1]};
}

void Parser::row_array_lines() {
  const std::pair<Address, Address> rows = row_pair(lines::kRowArrayIndexed);
  run_.row_array = rows.first;
  run_.row_size = rows.second - rows.first;
  run_.row_array_line = lines_.number();
  expect(row_pair(lines::kRowArrayPointer) == rows,
         [&] { return phrase::same_row_addresses(run_.row_array_line, rows.first, rows.second); });
}

// A storage line is read as a stream of addresses, each checked as it comes,
// so that a row of any length takes no more memory than a short one.
std::string_view Parser::storage_lines() {
  for (;;) {
    if (!lines_.start()) {
      refuse(lines_.number(),
             phrase::at_end_of_input(or_storage_line(run_.rows == 0 ? phrase::line(lines::kRule)
                                                                    : phrase::cell_line(0, 0, 0))));
    }
    if (!starts_like(lines::kStorage, lines_.part())) {
      return lines_.whole();
    }
    storage_line();
  }
}

void Parser::storage_line() {
  const std::int64_t k = run_.rows;
  expect(k < kMaxCount, [] { return phrase::at_most_rows(kMaxCount); });
  // The line up to its addresses is known but for the encoding of its word,
  // which the row array's lines have told.
  if (!storage_start_) {
    storage_start_.emplace(lines::kStorage, encoding_.value_or(Encoding::kCp949));
  }
  storage_start_->set(0, run_.row_address(k));
  const std::string_view start = storage_start_->text();
  if (lines_.part().substr(0, start.size()) == start) {
    fields_.addresses[0] = run_.row_address(k);
    fields_.list_at = start.size();
  } else {
    read(lines::kStorage, lines_.part(), [k] { return phrase::storage_line(k); });
  }
  const Address object = fields_.addresses[0];
  expect(object == run_.row_address(k), [&] {
    return phrase::row_address(k, run_.row_address(k), object, run_.row_size, run_.row_array_line);
  });
  const Address first = elements(k);
  if (run_.cols > 0) {
    run_.blocks.push_back(first);
  }
  ++run_.rows;
  keep_drawn(k, object);
}

// Reads and checks row k's element addresses, from fields_.list_at to the
// line's end; returns element 0's. After the first, each address is compared
// with the one the demo writes next, and read only when it differs.
Address Parser::elements(std::int64_t k) {
  lines_.drop(fields_.list_at);
  LineText& next = listed_;
  std::int64_t count = 0;
  Address first = 0;
  Address previous = 0;
  for (;;) {
    const std::string_view part = lines_.part();
    Scanner scan(part);
    // An address is read only where the part holds all of it, or the line's end.
    while (lines_.ended() ? !scan.at_end() : scan.rest().size() > LineReader::kLookahead) {
      // Most often the address one int after the last, as the demo writes it; never one that
      // would lie past the top of the address space, which the slow path refuses.
      const bool next_fits = previous <= std::numeric_limits<Address>::max() - kIntSize;
      if (count > 0 && next_fits && scan.literal(next.text())) {
        previous += kIntSize;
        ++count;
        next.add<LineText::kHex>(0, kIntSize);
        continue;
      }
      if (scan.rest().front() == ' ') {  // no address starts with a blank: the list is over
        blanks_after_list(k, part.size() - scan.rest().size());
        return counted(k, count, first);
      }
      const std::string_view before = scan.rest();
      const std::optional<Address> element = read_listed(scan, lines_.ended());
      if (!element) {
        fields_.failed_piece = lines::kStorage.size - 1;
        fields_.failed_at = scan.rest();
        fields_.address_before = before.substr(0, before.size() - scan.rest().size());
        refuse(lines_.number(),
               phrase::mismatch(phrase::storage_line(k), lines::kStorage, fields_));
      }
      expect(count == 0 || (*element > previous && *element - previous == kIntSize),
             [&] { return phrase::next_element(k, count, previous, *element); });
      first = count == 0 ? *element : first;
      previous = *element;
      ++count;
      next.set(0, previous + kIntSize);
    }
    if (lines_.ended()) {
      return counted(k, count, first);
    }
    lines_.drop(part.size() - scan.rest().size());
  }
}

// The rest of row k's storage line from `at` bytes into what is held, after
// its last address: blanks alone to the line's end, as a console pads a line,
// carry nothing; anything else is refused as found where the blanks start.
void Parser::blanks_after_list(std::int64_t k, std::size_t at) {
  const std::string_view rest = lines_.part().substr(at);
  if (lines_.ended() && only_blanks(rest)) {
    return;
  }
  fields_.failed_piece = lines::kStorage.size - 1;
  fields_.failed_at = rest;
  // No address was read by read_line right before: what an earlier line left
  // there lies in bytes the reader may have moved or freed since.
  fields_.address_before = {};
  // Made before the bytes it quotes are dropped to read on.
  const std::string refusal = phrase::mismatch(phrase::storage_line(k), lines::kStorage, fields_);
  lines_.drop(at);
  for (;;) {
    const std::string_view blanks = lines_.part();
    expect(only_blanks(blanks), refusal);
    if (lines_.ended()) {
      return;
    }
    lines_.drop(blanks.size());
  }
}

// Row k's `count` element addresses read, element 0 at `first`: row 0's
// count is the run's, every other row's must be the same.
Address Parser::counted(std::int64_t k, std::int64_t count, Address first) {
  if (k == 0) {
    run_.cols = count;
  }
  expect(count == run_.cols, [&] { return phrase::element_count(k, run_.cols, count); });
  expect(run_.cols == 0 || k + 1 <= kMaxCount / run_.cols,
         [] { return phrase::at_most_cells(kMaxCount); });
  return first;
}

void Parser::keep_drawn(std::int64_t k, Address object) {
  // Which rows are drawn depends on how many there are in the end: keep the
  // first kHead, and of the later ones the last kTail + 1, the most a row
  // count can still need.
  Row row;
  row.index = k;
  row.object = object;
  if (run_.cols > 0) {
    row.block = block_of(k);
  }
  run_.drawn_rows.push_back(row);
  if (run_.drawn_rows.size() > static_cast<std::size_t>(Shown::kHead + Shown::kTail + 1)) {
    run_.drawn_rows.erase(run_.drawn_rows.begin() + Shown::kHead);
  }
}

void Parser::finish_drawn() {
  if (Shown(run_.rows).elided()) {
    run_.drawn_rows.erase(run_.drawn_rows.begin() + Shown::kHead);
  }
}

std::string Parser::or_storage_line(const std::string& named) const {
  return phrase::either(phrase::storage_line(run_.rows), named);
}

Row* Parser::drawn_row(std::int64_t k) {
  const auto found = std::find_if(run_.drawn_rows.begin(), run_.drawn_rows.end(),
                                  [k](const Row& row) { return row.index == k; });
  return found == run_.drawn_rows.end() ? nullptr : &*found;
}

// Every cell line is known before it is read (CellLines).
void Parser::cell_lines(std::string_view first) {
  run_.first_cell_line = lines_.number();
  cell_line(first, 0, 0, kept_cell(0, 0));
  if (run_.cells() == 1) {
    return;  // a grid of one cell has no next line to know
  }
  CellLines expected(run_, 1, lines_.line_end());
  const std::vector<std::int64_t> drawn_elements = Shown(run_.cols).indices();
  known_lines(
      expected, 1, run_.cells(),
      [&](std::int64_t cnt) {
        const std::int64_t k = cnt / run_.cols;
        const std::int64_t p = cnt % run_.cols;
        cell_line(take([&] { return phrase::cell_line(k, p, cnt); }), k, p, kept_cell(k, p));
      },
      [&](std::int64_t from, std::int64_t to) { keep_cells(from, to, drawn_elements); });
}

Row* Parser::kept_cell(std::int64_t k, std::int64_t p) {
  Row* const drawn = drawn_row(k);
  return drawn != nullptr && Shown(run_.cols).contains(p) ? drawn : nullptr;
}

// What keep_cell keeps of the cells from `from` to `to` (not included), read as
// the demo wrote them. Cell (1, 1) is always drawn.
void Parser::keep_cells(std::int64_t from, std::int64_t to,
                        const std::vector<std::int64_t>& drawn_elements) {
  for (Row& row : run_.drawn_rows) {
    for (const std::int64_t p : drawn_elements) {
      const std::int64_t cnt = row.index * run_.cols + p;
      if (cnt >= from && cnt < to) {
        keep_cell(row.index, p, run_.element_address(row.index, p), cnt, &row);
      }
    }
  }
}

void Parser::cell_line(std::string_view line, std::int64_t k, std::int64_t p, Row* drawn) {
  const std::int64_t cnt = k * run_.cols + p;
  const auto expected = [&] {
    return cnt == 0 ? or_storage_line(phrase::cell_line(k, p, cnt)) : phrase::cell_line(k, p, cnt);
  };
  read(lines::kCell, line, expected);
  expect(fields_.numbers[0] == k && fields_.numbers[1] == p && fields_.numbers[2] == cnt, expected);
  const Address row = fields_.addresses[0];
  const Address element = fields_.addresses[1];
  const std::int64_t value = fields_.numbers[3];
  expect(row == run_.row_address(k),
         [&] { return phrase::cell_row(k, p, run_.row_address(k), row); });
  expect(element == run_.element_address(k, p),
         [&] { return phrase::cell_element(k, p, block_of(k), run_.block_size(), element); });
  expect(value == cnt, [&] { return phrase::stored_value(k, p, cnt, value); });
  keep_cell(k, p, element, value, drawn);
}

void Parser::keep_cell(std::int64_t k, std::int64_t p, Address element, std::int64_t value,
                       Row* drawn) {
  if (k == 1 && p == 1) {
    cell_1_1_ = value;
  }
  if (drawn != nullptr) {
    drawn->cells.push_back({p, element, value});
  }
}

void Parser::read_back() {
  const auto check = [&](const LineFormat& format) {
    read_next(format, phrase::line(format));
    const std::int64_t value = fields_.numbers[0];
    expect(value == cell_1_1_, [&] { return phrase::read_back_value(cell_1_1_, value); });
    return lines_.number();
  };
  ReadBack back;
  back.value = cell_1_1_;
  back.printf_line = check(lines::kPrintf);
  back.cout_line = check(lines::kCout);
  run_.read_back = back;
  read_next(lines::kRule, phrase::line(lines::kRule));
}

void Parser::stop() {
  read_next(lines::kStop, phrase::stop_line(run_));
  run_.stop_line = lines_.number();
}

void Parser::destruction() {
  read_next(lines::kGridDestroyed, phrase::line(lines::kGridDestroyed));
  run_.grid_destroyed_line = lines_.number();
  // Line i destroys row rows - 1 - i; each is the same line.
  struct Same {
    LineText line;
    [[nodiscard]] std::string_view text() const { return line.text(); }
    void next() {}
    void move_to(std::int64_t /*line*/) {}
  } destroyed{
      LineText(lines::kRowDestroyed, encoding_.value_or(Encoding::kCp949), lines_.line_end())};
  known_lines(
      destroyed, 0, run_.rows,
      [&](std::int64_t i) {
        const std::int64_t k = run_.rows - 1 - i;
        read_next(lines::kRowDestroyed, [k] { return phrase::row_destroyed_line(k); });
      },
      [](std::int64_t /*from*/, std::int64_t /*to*/) {});
}

// A line after the storage lines that begins with the destructor's word can
// only be the first of a failed construction's unwinding.
bool Parser::begins_as_destruction(std::string_view line) {
  return read_line(lines::kRowDestroyed, line, fields_) || fields_.failed_piece > 0;
}

// Setlen ran out of memory making the block of the row after those read:
// std::bad_alloc leaves the grid's constructor, whose member arr2 destroys
// every row object, the last first, one line each, and the grid's own line
// never comes. Only those lines tell how many rows there were: at least one
// more than got their blocks, the row that failed.
void Parser::unwinding(std::string_view first) {
  run_.failed = FailedConstruction{run_.rows};
  read(lines::kRowDestroyed, first, [] { return phrase::unwinding_line(); });
  const std::int64_t count = unwound_lines();
  if (count <= run_.failed->row) {
    read_next(lines::kRowDestroyed, [&] { return phrase::unwound_line(run_.failed->row); });
  }
  run_.rows = count;
  finish_unwound_rows();
  end_of_input(phrase::end_after_destruction());
}

// The unwinding's lines from the second on, each the line the demo writes,
// compared some dozens at a time; returns how many there are, the first
// included. Stops before a blank line or the end of the input; a line that
// is no destruction line is refused as the line after the last.
std::int64_t Parser::unwound_lines() {
  const LineText one(lines::kRowDestroyed, encoding_.value_or(Encoding::kCp949), lines_.line_end());
  const std::size_t batch_lines = kBatchBytes / one.text().size();
  std::string batch;
  for (std::size_t i = 0; i < batch_lines; ++i) {
    batch += one.text();
  }
  const auto batch_count = static_cast<std::int64_t>(batch_lines);
  std::int64_t count = 1;
  for (;;) {
    if (count + batch_count <= kMaxCount &&
        lines_.next_are(batch, static_cast<LineNumber>(batch_lines))) {
      count += batch_count;
      continue;
    }
    if (count < kMaxCount && lines_.next_are(one.text(), 1)) {
      ++count;
      continue;
    }
    if (lines_.at_blank_line_or_end()) {
      return count;
    }
    // Not the line as the demo writes it: one that gained blanks or lost its line end, or the
    // line after the last.
    const std::string_view line = take(phrase::end_after_destruction());
    if (!read_line(lines::kRowDestroyed, line, fields_)) {
      expect(count > run_.failed->row, [&] {
        return phrase::mismatch(phrase::unwound_line(run_.failed->row), lines::kRowDestroyed,
                                fields_);
      });
      refuse(lines_.number(), phrase::after_end(phrase::end_after_destruction(), line));
    }
    check_encoding();
    expect(count < kMaxCount, [] { return phrase::at_most_rows(kMaxCount); });
    ++count;
  }
}

// Which rows are drawn is known once their number is: each with its object,
// and its block when Setlen gave it one, whose elements no cell line wrote.
void Parser::finish_unwound_rows() {
  run_.drawn_rows.clear();
  const std::vector<std::int64_t> drawn_elements = Shown(run_.cols).indices();
  for (const std::int64_t k : Shown(run_.rows).indices()) {
    Row& row = run_.drawn_rows.emplace_back();
    row.index = k;
    row.object = run_.row_address(k);
    if (k < run_.failed->row && run_.cols > 0) {
      row.block = block_of(k);
      for (const std::int64_t p : drawn_elements) {
        row.cells.push_back({p, run_.element_address(k, p), 0});
      }
    }
  }
}

void Parser::end_of_input(const std::string& expected) {
  expect(lines_.only_blank_lines_left(),
         [&] { return phrase::after_end(expected, lines_.part()); });
}

}  // namespace

Run parse_transcript(ReadBytes read) { return Parser(std::move(read)).parse(); }

Run parse_transcript(std::istream& in) { return parse_transcript(bytes_of(in)); }

}  // namespace diagram
