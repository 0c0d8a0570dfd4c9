#ifndef ARRAY2D_DEMO_TESTS_PROCESS_H
#define ARRAY2D_DEMO_TESTS_PROCESS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where a child's standard output goes.
enum class StdoutTarget {
  kCaptured,    // a temporary file, returned as ProcessResult::out
  kFullDevice,  // a device on which every write fails for want of space (not on Windows)
  kClosed,      // nowhere: the descriptor is closed (on Windows: no standard output handle)
};

// How to start a child process.
struct ProcessOptions {
  std::vector<std::string> args;
  std::string input;  // everything its standard input holds
  StdoutTarget out = StdoutTarget::kCaptured;
  // With a captured standard output: standard error on it too, as `2>&1` puts it, the two
  // in ProcessResult::out in the order they were written. As in a pipe, the child's
  // standard output is not a terminal, so it is fully buffered.
  bool stderr_on_stdout = false;
  // In bytes; none unless given. On Windows it limits the child's committed memory (a Job
  // Object's limit), the nearest that Windows has.
  std::optional<std::uint64_t> address_space_limit;
};

// How a finished child process ended and what it wrote.
struct ProcessResult {
  std::string out;
  std::string err;
  // -1 unless the process exited normally. Windows has no such distinction: there it is the
  // process's exit code, which for a crash is its exception code (0xC0000005 and the like).
  int exit_code = -1;
  int signal = 0;  // the signal that ended it, or 0; always 0 on Windows
};

// Why a child cannot be run as options say on this platform, or "" when it can.
std::string why_unsupported(const ProcessOptions& options);

// Runs the program at path as options say and waits for it to end. Throws std::logic_error
// where why_unsupported(options) gives a reason.
ProcessResult run_program(const std::string& path, const ProcessOptions& options = {});

#endif  // ARRAY2D_DEMO_TESTS_PROCESS_H
