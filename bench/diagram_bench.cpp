// What drawing a large run costs: the transcript of a 1000 x 1000 grid (a
// million cell lines, about 90 MB) read and drawn in each form, from memory;
// what reading many rows takes in memory: a 10,000,000 x 1 transcript
// (about 1.5 GB), made line by line as it is read, with the peak resident
// memory it adds, a row at a time; and the whole program as users run it,
// reading and drawing a 2,000,000 x 1 run in each form and a 1 x 2,000,000
// one, with its time and the peak memory it adds, and writing the page of a
// 1000 x 1000, a 2 x 300,000 and a 2,000,000 x 1 run, with the page's size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "captions.h"
#include "command.h"
#include "demo_literals.h"
#include "drawing.h"
#include "language.h"
#include "stepping.h"
#include "svg_diagram.h"
#include "text_diagram.h"
#include "transcript.h"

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

// Both forms as the program draws them: the run's drawing, then its writer.
void diagram_svg_1000x1000(benchmark::State& state) {
  draw_large_run(state, [](const diagram::Run& run) {
    const diagram::Captions captions(diagram::Language::kEnglish);
    return diagram::render_svg(diagram::drawing_of(run, captions), captions);
  });
}

void diagram_text_1000x1000(benchmark::State& state) {
  draw_large_run(state, [](const diagram::Run& run) {
    const diagram::Captions english(diagram::Language::kEnglish);
    return diagram::render_text(diagram::drawing_of(run, english), english);
  });
}

// The step-through page: read, every drawn step worded, the whole SVG and the page written;
// its size is reported, to be held under 1 MiB.
void diagram_page_1000x1000(benchmark::State& state) {
  std::size_t bytes = 0;
  draw_large_run(state, [&bytes](const diagram::Run& run) {
    std::string page = diagram::render_page(run, diagram::Captions(diagram::Language::kEnglish));
    bytes = page.size();
    return page;
  });
  state.counters["page_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(diagram_svg_1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(diagram_text_1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(diagram_page_1000x1000)->Unit(benchmark::kMillisecond);

// The transcript of a rows x cols run, written a piece at a time into what
// the reader asks for (a storage line in runs of addresses), so that the
// input itself takes no memory to speak of, however long its lines.
class StreamedRun {
 public:
  StreamedRun(std::int64_t rows, std::int64_t cols) : rows_(rows), cols_(cols) {}

  std::size_t read(char* into, std::size_t most) {
    std::size_t got = 0;
    while (got < most && (at_ < pending_.size() || refill())) {
      const std::size_t part = std::min(most - got, pending_.size() - at_);
      std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(at_), part,
                  std::next(into, static_cast<std::ptrdiff_t>(got)));
      at_ += part;
      got += part;
    }
    return got;
  }

 private:
  static constexpr std::int64_t kAddressesAPiece = 4096;
  static constexpr std::size_t kRuleLength = 36;

  [[nodiscard]] static std::uint64_t row(std::int64_t k) {
    return kRowArray + static_cast<std::uint64_t>(k) * kRowSize;
  }
  // Each block a little after the last, all far above the row array.
  [[nodiscard]] std::uint64_t element(std::int64_t k, std::int64_t p) const {
    constexpr std::uint64_t kBlocks = 0x55ab00000010;
    const std::uint64_t stride = (static_cast<std::uint64_t>(cols_) * 4 + 31) / 16 * 16;
    return kBlocks + static_cast<std::uint64_t>(k) * stride + static_cast<std::uint64_t>(p) * 4;
  }
  [[nodiscard]] bool reads_back() const { return rows_ >= 2 && cols_ >= 2; }

  // The next piece into pending_; false after the last.
  bool refill() {
    pending_.clear();
    at_ = 0;
    const std::string constructor(diagram::kConstructor.cp949);
    const std::string destructor(diagram::kDestructor.cp949);
    if (line_ == 0) {
      pending_ = "this2             " + hex(kGrid) + "    \n";
      for (const char* header : {"2 arr2[]  : ", "2 arr2    : "}) {
        pending_ += constructor + header + hex(row(0)) + "  " + hex(row(1)) + "\n";
      }
      ++line_;
    } else if (const std::int64_t k = line_ - 1; k < rows_) {
      if (listed_ == 0) {
        pending_ = "this              " + hex(row(k)) + "    " + constructor + "1 arr1   :  ";
      }
      for (const std::int64_t end = std::min(cols_, listed_ + kAddressesAPiece); listed_ < end;
           ++listed_) {
        pending_ += hex(element(k, listed_)) + " ";
      }
      if (listed_ == cols_) {
        pending_ += "\n";
        listed_ = 0;
        ++line_;
      }
    } else if (const std::int64_t cell = k - rows_; cell < rows_ * cols_) {
      const std::int64_t kk = cell / cols_;
      const std::int64_t p = cell % cols_;
      const std::string count = std::to_string(cell);
      pending_ = "-  k:" + std::to_string(kk) + "   p:" + std::to_string(p) + "   cnt:" + count +
                 "       main    " + hex(row(kk)) + "  " + hex(element(kk, p)) + "  " + count +
                 "=\n";
      ++line_;
    } else if (cell == rows_ * cols_) {
      const std::string rule = std::string(kRuleLength, '-') + "\n";
      const std::string value = std::to_string(cols_ + 1);
      pending_ = rule + (reads_back() ? "printf   arr[1][1]   :  " + value +
                                            "\ncout     arr[1][1]   :  " + value + "\n" + rule +
                                            destructor + "2 Array2\n"
                                      : "Out of index range\n");
      ++line_;
    } else if (const std::int64_t destroyed = cell - rows_ * cols_ - 1;
               reads_back() && destroyed < rows_) {
      pending_ = destructor + "1 Array1\n";
      ++line_;
    }
    return !pending_.empty();
  }

  std::int64_t rows_;
  std::int64_t cols_;
  std::int64_t line_ = 0;    // 0: the header; then one a storage line, cell line, ...
  std::int64_t listed_ = 0;  // the addresses of the current storage line written
  std::string pending_;
  std::size_t at_ = 0;
};

// The process's peak resident memory in bytes since the last reset_peak_memory(),
// from Linux's /proc; 0 where there is none.
std::int64_t peak_memory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      constexpr std::int64_t kKibibyte = 1024;
      return std::stoll(line.substr(line.find_first_of("0123456789"))) * kKibibyte;
    }
  }
  return 0;
}

// Makes the peak resident memory the present one (Linux 4.0 and later); false where it cannot.
bool reset_peak_memory() {
  std::ofstream clear_refs("/proc/self/clear_refs");
  clear_refs << "5";
  clear_refs.flush();
  return clear_refs.good();
}

void diagram_read_10000000x1(benchmark::State& state) {
  constexpr std::int64_t kManyRows = 10'000'000;
  for (auto _ : state) {
    state.PauseTiming();
    const bool measured = reset_peak_memory();
    const std::int64_t before = peak_memory();
    StreamedRun transcript(kManyRows, 1);
    state.ResumeTiming();
    const diagram::Run run = diagram::parse_transcript(
        [&transcript](char* into, std::size_t most) { return transcript.read(into, most); });
    benchmark::DoNotOptimize(run.rows);
    state.PauseTiming();
    if (measured) {
      const std::int64_t added = peak_memory() - before;
      constexpr double kMegabyte = 1e6;
      state.counters["peak_added_MB"] = static_cast<double>(added) / kMegabyte;
      state.counters["bytes_per_row"] = static_cast<double>(added) / kManyRows;
    } else {
      state.SkipWithError("the peak resident memory cannot be reset on this system");
    }
    state.ResumeTiming();
  }
}

// One run is enough to measure memory; it takes seconds.
BENCHMARK(diagram_read_10000000x1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole program as users run it, in this process: array2d_diagram with
// `args` reading a rows x cols transcript on its standard input and writing
// the diagram, with the transcript's size and the peak resident memory it adds
// over what the process held before, in all and a row. Its time leaves out the
// making of the transcript, a 64 KiB read at a time, as a file would give it.
// Returns the bytes the last run wrote.
std::size_t run_program(benchmark::State& state, const std::vector<std::string_view>& args,
                        std::int64_t rows, std::int64_t cols) {
  std::size_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
#ifdef __GLIBC__
    malloc_trim(0);  // what earlier benchmarks freed is given back, not reused unseen
#endif
    const bool measured = reset_peak_memory();
    const std::int64_t before = peak_memory();
    StreamedRun transcript(rows, cols);
    std::size_t read = 0;
    written = 0;
    const diagram::Console console{
        [&state, &transcript, &read](char* into, std::size_t most) {
          state.PauseTiming();  // making the transcript is no part of the program's time
          const std::size_t got = transcript.read(into, most);
          state.ResumeTiming();
          read += got;
          return got;
        },
        [&written](std::string_view text) {
          written += text.size();
          return true;
        },
        [&state](std::string_view text) { state.SkipWithError(std::string(text).c_str()); },
        [](const char*) -> const char* { return nullptr; }, ""};
    state.ResumeTiming();
    benchmark::DoNotOptimize(diagram::run_diagram(args, console));
    state.PauseTiming();
    if (measured) {
      const std::int64_t added = peak_memory() - before;
      constexpr double kMegabyte = 1e6;
      state.counters["transcript_MB"] = static_cast<double>(read) / kMegabyte;
      state.counters["peak_added_MB"] = static_cast<double>(added) / kMegabyte;
      state.counters["bytes_per_row"] = static_cast<double>(added) / static_cast<double>(rows);
      state.counters["written_bytes"] = static_cast<double>(written);
    } else {
      state.SkipWithError("the peak resident memory cannot be reset on this system");
    }
    state.ResumeTiming();
  }
  return written;
}

constexpr std::int64_t kProgramRows = 2'000'000;

void diagram_program_svg_2000000x1(benchmark::State& state) {
  run_program(state, {}, kProgramRows, 1);
}
void diagram_program_text_2000000x1(benchmark::State& state) {
  run_program(state, {"--text"}, kProgramRows, 1);
}
// One row as long as a run may make it: its storage line alone is 26 MB.
void diagram_program_svg_1x2000000(benchmark::State& state) {
  run_program(state, {}, 1, kProgramRows);
}

// The step-through page as users write it, with its size, to be held under 1 MiB for
// any shape: many rows and columns, two very long rows, or very many rows of one.
void write_page(benchmark::State& state, std::int64_t rows, std::int64_t cols) {
  constexpr double kKibibyte = 1024;
  const std::size_t bytes = run_program(state, {"--html"}, rows, cols);
  state.counters["page_KiB"] = static_cast<double>(bytes) / kKibibyte;
}
void diagram_program_page_1000x1000(benchmark::State& state) { write_page(state, kRows, kCols); }
void diagram_program_page_2x300000(benchmark::State& state) {
  constexpr std::int64_t kLongRows = 300'000;
  write_page(state, 2, kLongRows);
}
void diagram_program_page_2000000x1(benchmark::State& state) { write_page(state, kProgramRows, 1); }

BENCHMARK(diagram_program_svg_2000000x1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_text_2000000x1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_svg_1x2000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_page_1000x1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_page_2x300000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_page_2000000x1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
