/*
 * Reads the expected states of a run from its text file into a list the tests compare with what
 * they compute. The first line that is neither empty nor a # comment is the header; its names
 * become the keys for the values of every later row, matched by position. A row of the wrong shape
 * is reported as a test failure and yields an empty table, so a caller gets no partly read one.
 */
#include "diagram_states.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

#include "diagram_paths.h"

namespace diagram_test {

namespace {

// A table line's five columns, split at '|': the line, the event, the parts,
// the fields and the cells; each group's values split at blanks.
constexpr std::size_t kColumns = 5;
using Columns = std::array<std::string, kColumns>;

bool split(const std::string& line, Columns& columns) {
  std::istringstream in(line);
  for (std::string& column : columns) {
    if (!std::getline(in, column, '|')) {
      return false;
    }
  }
  // Reading must fail here for the line to pass: "1|e|A|-|(0)|x" still has "x" to give and is
  // refused, while a lone '|' after the fifth column leaves nothing and is accepted.
  std::string more;
  return !std::getline(in, more);
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> all;
  for (std::string word; in >> word;) {
    all.push_back(word);
  }
  return all;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // With "  rule " first is 2 and the last non-blank is 5, so 4 characters are kept; text of
  // blanks alone gives an empty string.
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The values of one group by the header's names for it.
bool named(const std::string& header, const std::string& values,
           std::map<std::string, std::string>& out) {
  const std::vector<std::string> names = words(header);
  const std::vector<std::string> each = words(values);
  // Checked before out is touched, since pairing by position would otherwise read past the shorter
  // list. Two empty groups match, as for a run without cells.
  if (names.size() != each.size()) {
    return false;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    out[names[i]] = each[i];
  }
  return true;
}

}  // namespace

std::vector<StateAfter> states_table(const std::string& run) {
  const std::string path = std::string(kDiagramCases) + "/states/" + run + ".txt";
  std::ifstream in(path);
  // This failure does not end the function: a file that did not open gives the loop no lines, and
  // the table comes back empty.
  EXPECT_TRUE(in) << "no table " << path;
  std::vector<StateAfter> table;
  Columns header;
  bool headed = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    Columns columns;
    if (!split(line, columns)) {
      ADD_FAILURE() << path << ": not five columns: " << line;
      return {};
    }
    if (!headed) {
      header = columns;
      headed = true;
      continue;
    }
    StateAfter state;
    // stoull skips the blanks that pad the column, but throws if no number follows them.
    state.line = std::stoull(columns[0]);
    state.event = trimmed(columns[1]);
    if (!named(header[2], columns[2], state.parts) || !named(header[3], columns[3], state.fields) ||
        !named(header[4], columns[4], state.cells)) {
      ADD_FAILURE() << path << ": not a value for each name of the header: " << line;
      return {};
    }
    table.push_back(state);
  }
  return table;
}

}  // namespace diagram_test
