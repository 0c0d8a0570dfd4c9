/*
 * Answers a typed index in words: it is parsed first, and looked up in the run's memory map only
 * if not refused.
 */
#include "index_answer.h"

#include "memory_map.h"
#include "probe.h"
#include "typed_index.h"

namespace diagram {

std::string index_answer(const Run& run, const Captions& words, std::string_view typed,
                         LineNumber at) {
  const TypedIndex index = read_index(typed, run.long_bits());
  if (index.refused) {
    return words.index_refused(index);
  }
  return words.probe_answer(probe(run, MemoryMap(run), index.k, index.p, at), run);
}

}  // namespace diagram
