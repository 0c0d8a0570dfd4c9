#ifndef ARRAY2D_DEMO_DIAGRAM_PROBE_H
#define ARRAY2D_DEMO_DIAGRAM_PROBE_H

// Where an index a learner types, arr[k][p], would reach right after a line
// of the run, as far as the run shows it: the one computation behind the
// page's index field and `array2d_diagram --index`.

#include <cstdint>

#include "memory_map.h"
#include "run.h"
#include "typed_index.h"

namespace diagram {

// An address worked out from an index, as far as the address space goes.
enum class Bound { kWithin, kBelowZero, kPastTop };

// What the checks and the run make of arr[k][p], in the order operator[]s
// meet them: the grid gone or never finished, no rows, row k outside the
// grid, its block not made yet, never to be made (Setlen ran out of memory
// first) or released, a row of no elements, p in or outside the row.
enum class ProbeVerdict {
  kGridGone,
  kGridUnfinished,
  kNoRows,
  kRowOutside,
  kNoBlockYet,
  kNoBlockEver,
  kBlockReleased,
  kNoElements,
  kInRange,
  kOutside,
};

// The verdict's name where the diagram hands it to scripts: "grid-gone",
// "grid-unfinished", "no-rows", "row-outside", "no-block-yet", "no-block-ever",
// "block-released", "no-elements", "in-range", "element-outside".
const char* probe_verdict_name(ProbeVerdict verdict);

struct Probe {
  ProbeVerdict verdict = ProbeVerdict::kInRange;
  IndexValue k;
  IndexValue p;
  // kRowOutside: where the row object arr[k] would lie; kInRange and
  // kOutside: where arr[k][p] lies, and what an int there reaches.
  Bound bound = Bound::kWithin;
  Address address = 0;
  Reach reach{};
  bool known = true;        // what lies there is made and stands at the moment
  bool then_known = false;  // and what the access runs on into
  // kGridGone: its destructor's line; kGridUnfinished and kNoBlockEver: the
  // unwinding's first line, which the failed Setlen came right before;
  // kNoBlockYet: the Setlen that makes the block; kBlockReleased: the line
  // that released it.
  LineNumber line = 0;
};

// Right after line `at` (1 to last_line(run)).
Probe probe(const Run& run, const MemoryMap& map, const IndexValue& k, const IndexValue& p,
            LineNumber at);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_PROBE_H
