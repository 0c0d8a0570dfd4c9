#ifndef ARRAY2D_DEMO_DIAGRAM_CHUNKS_H
#define ARRAY2D_DEMO_DIAGRAM_CHUNKS_H

// What the run's own addresses show of its allocator's bookkeeping. glibc's
// malloc puts each allocation in a chunk: the chunk's size word, a pointer
// wide, lies just before the allocation, and the chunk is the request and that
// word rounded up to a multiple of 16 bytes (at least 4 words); the size word
// holds the chunk's size with its low bit set while the chunk before it is in
// use, as every chunk before this run's allocations is. Requests of 128 KiB or
// more glibc maps on pages of their own, with other words. The transcript does
// not name the allocator: only where every allocation lies as glibc's would
// does the diagram name these words, and elsewhere it claims none.

#include <cstdint>
#include <optional>

#include "run.h"

namespace diagram {

// Where the run's layout is glibc's: the size of its words and of the chunks
// of the row array and of each row's block.
struct GlibcChunks {
  std::uint64_t word = 0;  // a size word, as wide as a pointer
  std::uint64_t row_array_chunk = 0;
  std::uint64_t block_chunk = 0;
};

// The chunk glibc gives a request of `bytes`, with size words `word` wide; 0
// for a request it maps on pages of its own.
std::uint64_t glibc_chunk(std::uint64_t bytes, std::uint64_t word);

// The size word glibc writes before an allocation in a chunk of `chunk`
// bytes whose previous chunk is in use: the size with its low bit set.
constexpr std::uint64_t glibc_size_word(std::uint64_t chunk) { return chunk | 1U; }

// Whether the run's addresses are those of glibc's chunks: at least two rows
// with blocks, the row array's allocation and every block 16-byte aligned,
// row 0's block right after the row array's chunk or after the output
// buffer's chunk of 1 or 4 KiB, each next row's block one chunk after the one
// before, and no word or spare byte of a chunk on another object. None
// otherwise: where a size-class allocator's slots happen to be glibc's chunk
// sizes, its row array and blocks lie in pages apart.
std::optional<GlibcChunks> glibc_chunks(const Run& run);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_CHUNKS_H
