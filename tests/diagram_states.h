#ifndef ARRAY2D_DEMO_TESTS_DIAGRAM_STATES_H
#define ARRAY2D_DEMO_TESTS_DIAGRAM_STATES_H

// The reviewed table of a run's state right after each line of its
// transcript (tests/diagram/states/<run>.txt), which the timeline, the
// drawing and the step-through page are each held to.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace diagram_test {

// One line of the run and everything the diagram shows right after it, each
// by the name the SVG gives it: "block-0", "row-0.arr1", "cell-1-1".
struct StateAfter {
  std::uint64_t line = 0;
  std::string event;                          // what the line did, in the timeline's terms
  std::map<std::string, std::string> parts;   // "-" not made, "A" alive, "D" destroyed
  std::map<std::string, std::string> fields;  // a pointer as the part it points to
  std::map<std::string, std::string> cells;   // "(0)" until the cell's line writes it
};

// Every line of the run's table, in order; fails the calling test when the
// file is missing or a row does not match its header.
std::vector<StateAfter> states_table(const std::string& run);

}  // namespace diagram_test

#endif  // ARRAY2D_DEMO_TESTS_DIAGRAM_STATES_H
