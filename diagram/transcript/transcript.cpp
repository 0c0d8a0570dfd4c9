#include "transcript.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "bad_transcript.h"
#include "input.h"
#include "line_format.h"
#include "phrases.h"
#include "placement.h"

namespace diagram {

namespace {

// The demo counts rows and cells in an int.
constexpr std::int64_t kMaxCount = INT_MAX;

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
// the run once it is read (check_placement).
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

  void check_encoding();
  void grid_line();
  void row_array_lines();
  std::pair<Address, Address> row_pair(const LineFormat& format);
  std::string_view storage_lines();
  void storage_line();
  Address elements(std::int64_t k);
  void keep_drawn(std::int64_t k, Address object);
  void finish_drawn();
  // The line after the storage lines: names the storage line it might have been.
  [[nodiscard]] std::string or_storage_line(const std::string& named) const;
  void cell_lines(std::string_view first);
  void cell_line(std::string_view line, std::int64_t k, std::int64_t p, Row* drawn);
  void read_back();
  void stop();
  void destruction();
  void end_of_input(const std::string& expected);

  [[nodiscard]] Address block_of(std::int64_t k) const {
    return run_.blocks[static_cast<std::size_t>(k)];
  }
  [[nodiscard]] bool has_cell_1_1() const { return run_.rows >= 2 && run_.cols >= 2; }
  Row* drawn_row(std::int64_t k);

  LineReader lines_;
  LineFields fields_;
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
  const std::string_view line = take(phrase::line(lines::kGrid));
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
  read(lines::kStorage, lines_.part(), [k] { return phrase::storage_line(k); });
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
// line's end; returns element 0's.
Address Parser::elements(std::int64_t k) {
  lines_.drop(fields_.list_at);
  std::int64_t count = 0;
  Address first = 0;
  Address previous = 0;
  for (;;) {
    const std::string_view part = lines_.part();
    Scanner scan(part);
    // An address is read only where the part holds all of it, or the line's end.
    while (lines_.ended() ? !scan.at_end() : scan.rest().size() > LineReader::kLookahead) {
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
    }
    if (lines_.ended()) {
      break;
    }
    lines_.drop(part.size() - scan.rest().size());
  }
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

void Parser::cell_lines(std::string_view first) {
  run_.first_cell_line = lines_.number();
  const Shown drawn_elements(run_.cols);
  for (std::int64_t k = 0; k < run_.rows; ++k) {
    Row* drawn = drawn_row(k);
    for (std::int64_t p = 0; p < run_.cols; ++p) {
      const std::int64_t cnt = k * run_.cols + p;
      const std::string_view line =
          cnt == 0 ? first : take([&] { return phrase::cell_line(k, p, cnt); });
      cell_line(line, k, p, drawn != nullptr && drawn_elements.contains(p) ? drawn : nullptr);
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
  for (std::int64_t k = run_.rows - 1; k >= 0; --k) {
    read_next(lines::kRowDestroyed, [k] { return phrase::row_destroyed_line(k); });
  }
}

void Parser::end_of_input(const std::string& expected) { expect(!lines_.next(), expected); }

}  // namespace

Run parse_transcript(ReadBytes read) { return Parser(std::move(read)).parse(); }

Run parse_transcript(std::istream& in) { return parse_transcript(bytes_of(in)); }

}  // namespace diagram
