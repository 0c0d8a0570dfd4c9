#ifndef ARRAY2D_DEMO_TESTS_PROCESS_H
#define ARRAY2D_DEMO_TESTS_PROCESS_H

#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

// How a finished child process ended and what it wrote.
struct ProcessResult {
  std::string out;
  std::string err;
  int exit_code = -1;  // -1 unless the process exited normally
  int signal = 0;      // the signal that ended it, or 0
};

// Runs the program at path with args, its standard input closed, optionally
// with its address space limited to a number of bytes, and waits for it.
ProcessResult run_program(const std::string& path, const std::vector<std::string>& args = {},
                          std::optional<rlim_t> address_space_limit = std::nullopt);

#endif  // ARRAY2D_DEMO_TESTS_PROCESS_H
