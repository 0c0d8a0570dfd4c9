#ifndef ARRAY2D_DEMO_DIAGRAM_COMPARISON_H
#define ARRAY2D_DEMO_DIAGRAM_COMPARISON_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "captions.h"
#include "drawing.h"
#include "run.h"
#include "step_pairs.h"

namespace diagram {

// Two runs of the demo side by side, decided once from the two runs so that
// the SVG, the text form and the page only lay out what it holds: each run's
// drawing, and in words how the runs differ where a learner looks: each row
// object's size and padding, how far apart consecutive blocks lie and what
// lies between them, where the first index past each row lands, and whether
// the blocks lie in address order. Those answer, for both runs at once, the
// questions a single run's drawing asks, so the drawings here leave them out.
// Runs of two shapes are compared as far as they share rows and elements,
// and the comparison says so.

// One of the two runs: its name ("A", "B"), where it was read from, and its
// drawing. Refers to the run, which must outlive it.
struct ComparedRun {
  const Run* run = nullptr;
  std::string name;
  std::string label;    // "A (build/glibc.txt)"
  std::string heading;  // "A: a 2 x 4 grid from build/glibc.txt"
  Drawing drawing;
};

// What one part of the layout is in the two runs: said once when they agree,
// else what each of them, A then B, says; and where a difference comes from,
// when the runs show it.
struct Difference {
  std::string kind;                 // "row-objects", "between-blocks", "past-row", "block-order"
  std::optional<std::int64_t> row;  // a past-row's row
  std::string topic;
  std::string both;
  std::array<std::string, 2> each;
  std::string note;

  [[nodiscard]] bool same() const { return !both.empty(); }
};

struct Comparison {
  std::array<ComparedRun, 2> runs;
  bool same_shape = true;
  std::optional<LineNumber> at;  // both runs right after this line, or their ends
  std::string title;
  std::string heading;
  std::string differences_heading;
  std::string shape;  // the sentence on the two shapes
  std::vector<Difference> differences;
  std::string description;      // all of it in words, for a reader who cannot see it
  std::vector<StepPair> steps;  // a page's: the steps both runs have
};

// Runs A and B, read from the sources named (a path as given, or the words
// for standard input), at their ends or both right after line `at` (1 to
// the last line of either).
Comparison compare_runs(const Run& a, const Run& b, const std::array<std::string, 2>& sources,
                        const Captions& words, std::optional<LineNumber> at = std::nullopt);

// The same, each run drawn as a page steps through it (drawing_for_steps),
// with the steps both runs have, which the page steps through together.
Comparison compare_for_steps(const Run& a, const Run& b, const std::array<std::string, 2>& sources,
                             const Captions& words);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_COMPARISON_H
