// What drawing a large run costs: the transcript of a 1000 x 1000 grid (a
// million cell lines, about 90 MB) read and drawn in each form, from memory.

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>

#include "svg_diagram.h"
#include "text_diagram.h"
#include "transcript.h"
#include "words.h"

namespace {

constexpr int kRows = 1000;
constexpr int kCols = 1000;
// Where a run on x86-64 Linux might put things; every block 16 bytes after the last.
constexpr std::uint64_t kGrid = 0x7ffc2a3b4c50;
constexpr std::uint64_t kRowArray = 0x55aa525c2eb8;
constexpr std::uint64_t kRowSize = 16;
constexpr std::uint64_t kFirstBlock = 0x55aa525c6ef0;
constexpr std::uint64_t kBlockStride = kCols * 4 + 16;

std::string hex(std::uint64_t address) {
  constexpr int kHexBase = 16;
  constexpr std::size_t kMostDigits = 16;
  std::array<char, kMostDigits> digits{};
  char* const end = std::to_chars(digits.begin(), digits.end(), address, kHexBase).ptr;
  return {digits.begin(), end};
}

// The transcript the demo would write for such a run, built once.
const std::string& large_transcript() {
  static const std::string transcript = [] {
    const std::string constructor(diagram::kConstructor.cp949);
    const std::string pair = hex(kRowArray) + "  " + hex(kRowArray + kRowSize) + "\n";
    std::string text = "this2             " + hex(kGrid) + "    \n" + constructor +
                       "2 arr2[]  : " + pair + constructor + "2 arr2    : " + pair;
    const auto row = [](int k) { return kRowArray + static_cast<std::uint64_t>(k) * kRowSize; };
    const auto element = [](int k, int p) {
      return kFirstBlock + static_cast<std::uint64_t>(k) * kBlockStride +
             static_cast<std::uint64_t>(p) * 4;
    };
    for (int k = 0; k < kRows; ++k) {
      text += "this              " + hex(row(k)) + "    " + constructor + "1 arr1   :  ";
      for (int p = 0; p < kCols; ++p) {
        text += hex(element(k, p)) + " ";
      }
      text += "\n";
    }
    int cnt = 0;
    for (int k = 0; k < kRows; ++k) {
      for (int p = 0; p < kCols; ++p, ++cnt) {
        const std::string count = std::to_string(cnt);
        text += "-  k:";
        text += std::to_string(k);
        text += "   p:";
        text += std::to_string(p);
        text += "   cnt:";
        text += count;
        text += "       main    ";
        text += hex(row(k));
        text += "  ";
        text += hex(element(k, p));
        text += "  ";
        text += count;
        text += "=\n";
      }
    }
    const std::string rule(36, '-');
    const std::string cell11 = std::to_string(kCols + 1);
    text += rule + "\nprintf   arr[1][1]   :  " + cell11 + "\ncout     arr[1][1]   :  " + cell11 +
            "\n" + rule + "\n" + std::string(diagram::kDestructor.cp949) + "2 Array2\n";
    for (int k = 0; k < kRows; ++k) {
      text += std::string(diagram::kDestructor.cp949) + "1 Array1\n";
    }
    return text;
  }();
  return transcript;
}

template <typename Render>
void draw_large_run(benchmark::State& state, Render render) {
  const std::string& transcript = large_transcript();
  for (auto _ : state) {
    state.PauseTiming();  // copying the transcript into a stream is no part of drawing it
    std::istringstream in(transcript);
    state.ResumeTiming();
    benchmark::DoNotOptimize(render(diagram::parse_transcript(in)));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(transcript.size()));
}

void diagram_svg_1000x1000(benchmark::State& state) {
  draw_large_run(state, [](const diagram::Run& run) { return diagram::render_svg(run); });
}

void diagram_text_1000x1000(benchmark::State& state) {
  draw_large_run(state, [](const diagram::Run& run) { return diagram::render_text(run); });
}

BENCHMARK(diagram_svg_1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(diagram_text_1000x1000)->Unit(benchmark::kMillisecond);

}  // namespace
