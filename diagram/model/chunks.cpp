#include "chunks.h"

#include <algorithm>
#include <iterator>

namespace diagram {

namespace {

constexpr std::uint64_t kAlignment = 16;
// glibc maps a chunk of this size or more on pages of its own, unless told otherwise.
constexpr std::uint64_t kMapThreshold = std::uint64_t{128} * 1024;
constexpr std::uint64_t kFewestWords = 4;
// The output buffers glibc gives standard output at its first printf: 1 KiB
// for a terminal, 4 KiB (the page a pipe or a file reports) otherwise.
constexpr std::uint64_t kOutputBuffers[] = {1024, 4096};

constexpr std::uint64_t rounded_up(std::uint64_t bytes) {
  return (bytes + (kAlignment - 1)) / kAlignment * kAlignment;
}

// Bytes first to end - 1.
struct Span {
  Address first = 0;
  Address end = 0;

  [[nodiscard]] bool meets(const Span& other) const {
    return first < other.end && other.first < end;
  }
};

}  // namespace

std::uint64_t glibc_chunk(std::uint64_t bytes, std::uint64_t word) {
  if (bytes >= kMapThreshold) {
    return 0;
  }
  const std::uint64_t chunk = std::max(rounded_up(kFewestWords * word), rounded_up(bytes + word));
  return chunk >= kMapThreshold ? 0 : chunk;
}

namespace {

// glibc carves the run's chunks one after another: row 0's block follows the
// row array's chunk at once, or after the one chunk of the output buffer that
// the first printf (line 1) allocated between them. Allocators of size
// classes put the row array and the blocks in pages of their own.
bool buffer_between(const Run& run, const GlibcChunks& chunks) {
  const Address after = run.row_array_allocation() + chunks.row_array_chunk;
  const Address block = run.blocks.front();
  if (block < after) {
    return false;
  }
  const std::uint64_t between = block - after;
  return between == 0 || std::any_of(std::begin(kOutputBuffers), std::end(kOutputBuffers),
                                     [&](std::uint64_t buffer) {
                                       return between == glibc_chunk(buffer, chunks.word);
                                     });
}

}  // namespace

std::optional<GlibcChunks> glibc_chunks(const Run& run) {
  const std::uint64_t word = run.pointer_size();
  if (run.rows < 2 || run.cols == 0 || run.blocks.size() != static_cast<std::size_t>(run.rows) ||
      run.row_array < word) {
    return std::nullopt;
  }
  const GlibcChunks chunks{word, glibc_chunk(run.row_array_bytes(), word),
                           glibc_chunk(run.block_size(), word)};
  const Address allocation = run.row_array_allocation();
  if (chunks.row_array_chunk == 0 || chunks.block_chunk == 0 || allocation % kAlignment != 0 ||
      !buffer_between(run, chunks)) {
    return std::nullopt;
  }
  for (std::size_t k = 0; k < run.blocks.size(); ++k) {
    const Address block = run.blocks[k];
    if (block % kAlignment != 0 || block < word ||
        (k > 0 && block - run.blocks[k - 1] != chunks.block_chunk)) {
      return std::nullopt;
    }
  }
  // The chunks' words and spare bytes lie on no other object, nor on each other.
  const Span row_array{allocation - word, allocation - word + chunks.row_array_chunk};
  const Span blocks{run.blocks.front() - word, run.blocks.back() - word + chunks.block_chunk};
  const Span grid{run.grid, run.grid + run.row_size};
  if (row_array.end < row_array.first || blocks.end < blocks.first || row_array.meets(blocks) ||
      grid.meets(row_array) || grid.meets(blocks)) {
    return std::nullopt;
  }
  return chunks;
}

}  // namespace diagram
