#ifndef ARRAY2D_DEMO_TESTS_PROCESS_H
#define ARRAY2D_DEMO_TESTS_PROCESS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where a child's standard output goes.
enum class StdoutTarget {
  kCaptured,    // a temporary file, returned as ProcessResult::out
  kFullDevice,  // a device on which every write fails for want of space
  kClosed,      // nowhere: the descriptor is closed
};

// How to start a child process.
struct ProcessOptions {
  std::vector<std::string> args;
  std::string input;  // everything its standard input holds
  StdoutTarget out = StdoutTarget::kCaptured;
  std::optional<std::uint64_t> address_space_limit;  // in bytes; none unless given
};

// How a finished child process ended and what it wrote.
struct ProcessResult {
  std::string out;
  std::string err;
  int exit_code = -1;  // -1 unless the process exited normally
  int signal = 0;      // the signal that ended it, or 0
};

// Runs the program at path as options say and waits for it to end.
ProcessResult run_program(const std::string& path, const ProcessOptions& options = {});

#endif  // ARRAY2D_DEMO_TESTS_PROCESS_H
