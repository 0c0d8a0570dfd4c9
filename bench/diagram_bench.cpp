// What drawing a large run costs, as users run the program: the transcript
// of a 1000 x 1000 grid (a million cell lines, about 90 MB) in a file, read
// alone, and read and drawn in each form by array2d_diagram, beside the
// floor of any reader of that file: its bytes read and its lines counted.
// What reading many rows takes in memory: a 10,000,000 x 1 transcript
// (about 1.5 GB), made line by line as it is read (the making not timed),
// with the peak resident memory it adds, a row at a time. And the whole
// program reading and drawing a 2,000,000 x 1 run in each form and a
// 1 x 2,000,000 one, with its time and the peak memory it adds, and writing
// the page of runs of every shape, with the page's size.
// bench/diagram_tables.py turns these figures into docs/benchmark.md's tables.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "command.h"
#include "demo_literals.h"
#include "input.h"
#include "transcript.h"

namespace {

constexpr int kRows = 1000;
constexpr int kCols = 1000;
// Where a run on x86-64 Linux might put the grid and its row array.
constexpr std::uint64_t kGrid = 0x7ffc2a3b4c50;
constexpr std::uint64_t kRowArray = 0x55aa525c2eb8;
constexpr std::uint64_t kRowSize = 16;
// How much the program reads of a file at a time.
constexpr std::size_t kChunkBytes = std::size_t{64} << 10U;

std::string hex(std::uint64_t address) {
  constexpr int kHexBase = 16;
  constexpr std::size_t kMostDigits = 16;
  std::array<char, kMostDigits> digits{};
  char* const end = std::to_chars(digits.begin(), digits.end(), address, kHexBase).ptr;
  return {digits.begin(), end};
}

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

// The transcript the demo would write for a 1000 x 1000 run, in a file of the
// temporary folder, written once, a piece at a time, and removed when the
// benchmark ends.
class LargeTranscriptFile {
 public:
  LargeTranscriptFile()
      : path_(std::filesystem::temp_directory_path() / "array2d_bench_1000x1000.txt") {
    StreamedRun run(kRows, kCols);
    std::ofstream out(path_, std::ios::binary);
    std::vector<char> chunk(kChunkBytes);
    for (std::size_t got = 0; (got = run.read(chunk.data(), chunk.size())) > 0; bytes_ += got) {
      out.write(chunk.data(), static_cast<std::streamsize>(got));
    }
  }
  ~LargeTranscriptFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  LargeTranscriptFile(const LargeTranscriptFile&) = delete;
  LargeTranscriptFile& operator=(const LargeTranscriptFile&) = delete;
  LargeTranscriptFile(LargeTranscriptFile&&) = delete;
  LargeTranscriptFile& operator=(LargeTranscriptFile&&) = delete;

  [[nodiscard]] std::string path() const { return path_.string(); }
  [[nodiscard]] std::size_t bytes() const { return bytes_; }

 private:
  std::filesystem::path path_;
  std::size_t bytes_ = 0;
};

const LargeTranscriptFile& large_transcript() {
  static const LargeTranscriptFile file;
  return file;
}

const std::string& large_transcript_file() {
  static const std::string path = large_transcript().path();
  return path;
}

struct FileCloser {
  void operator()(std::FILE* file) const { static_cast<void>(std::fclose(file)); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File open_large_transcript() {
  File file(std::fopen(large_transcript_file().c_str(), "rb"));
  if (!file) {
    throw std::runtime_error("cannot open " + large_transcript_file());
  }
  return file;
}

void count_bytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(large_transcript().bytes()));
}

// The floor any reader of the file stands on, what `grep -c .` does at the
// least: the file read as the program reads it, 64 KiB at a time, and its
// lines counted, each found by memchr.
void diagram_lines_1000x1000(benchmark::State& state) {
  std::vector<char> chunk(kChunkBytes);
  large_transcript_file();
  for (auto _ : state) {
    const File file = open_large_transcript();
    std::int64_t lines = 0;
    for (std::size_t got = 0; (got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0;) {
      const std::string_view bytes(chunk.data(), got);
      for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
           at = bytes.find('\n', at + 1)) {
        ++lines;
      }
    }
    benchmark::DoNotOptimize(lines);
  }
  count_bytes(state);
}

// The reader alone: the file read into the run, every line checked.
void diagram_read_1000x1000(benchmark::State& state) {
  large_transcript_file();
  for (auto _ : state) {
    const File file = open_large_transcript();
    benchmark::DoNotOptimize(diagram::parse_transcript(diagram::bytes_of(file.get(), "the file")));
  }
  count_bytes(state);
}

// array2d_diagram with `args` and the file, as users run it, in this
// process; returns the bytes it wrote.
std::size_t draw_large_run(benchmark::State& state, std::vector<std::string_view> args) {
  args.emplace_back(large_transcript_file());  // written here, before the timing
  std::size_t written = 0;
  const diagram::Console console{
      [](char*, std::size_t) -> std::size_t { return 0; },
      [&written](std::string_view text) {
        written += text.size();
        return true;
      },
      [&state](std::string_view text) { state.SkipWithError(std::string(text).c_str()); },
      [](const char*) -> const char* { return nullptr; },
      {}};
  for (auto _ : state) {
    written = 0;
    benchmark::DoNotOptimize(diagram::run_diagram(args, console));
  }
  count_bytes(state);
  return written;
}

void diagram_svg_1000x1000(benchmark::State& state) { draw_large_run(state, {"--lang", "en"}); }

void diagram_text_1000x1000(benchmark::State& state) {
  draw_large_run(state, {"--text", "--lang", "en"});
}

// The step-through page: read, every drawn step worded, the whole SVG and the page written;
// its size is reported, to be held under 1 MiB.
void diagram_page_1000x1000(benchmark::State& state) {
  const std::size_t bytes = draw_large_run(state, {"--html", "--lang", "en"});
  state.counters["page_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(diagram_lines_1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(diagram_read_1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(diagram_svg_1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(diagram_text_1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(diagram_page_1000x1000)->Unit(benchmark::kMillisecond);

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
#ifdef __GLIBC__
    malloc_trim(0);  // what earlier benchmarks freed is given back, not reused unseen
#endif
    const bool measured = reset_peak_memory();
    const std::int64_t before = peak_memory();
    StreamedRun transcript(kManyRows, 1);
    std::size_t read = 0;
    state.ResumeTiming();
    const diagram::Run run =
        diagram::parse_transcript([&state, &transcript, &read](char* into, std::size_t most) {
          state.PauseTiming();  // making the transcript is no part of reading it
          const std::size_t got = transcript.read(into, most);
          state.ResumeTiming();
          read += got;
          return got;
        });
    benchmark::DoNotOptimize(run.rows);
    state.PauseTiming();
    if (measured) {
      const std::int64_t added = peak_memory() - before;
      constexpr double kMegabyte = 1e6;
      state.counters["transcript_MB"] = static_cast<double>(read) / kMegabyte;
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
        [](const char*) -> const char* { return nullptr; },
        {}};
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
// The demo's own 2 x 4 run, whose page every other is measured against.
void diagram_program_page_2x4(benchmark::State& state) { write_page(state, 2, 4); }
void diagram_program_page_1000x1000(benchmark::State& state) { write_page(state, kRows, kCols); }
void diagram_program_page_2x300000(benchmark::State& state) {
  constexpr std::int64_t kLongRows = 300'000;
  write_page(state, 2, kLongRows);
}
void diagram_program_page_2000000x1(benchmark::State& state) { write_page(state, kProgramRows, 1); }
void diagram_program_page_1x2000000(benchmark::State& state) { write_page(state, 1, kProgramRows); }

BENCHMARK(diagram_program_svg_2000000x1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_text_2000000x1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_svg_1x2000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_page_2x4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_page_1000x1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_page_2x300000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_page_2000000x1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(diagram_program_page_1x2000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
