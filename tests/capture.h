#ifndef ARRAY2D_DEMO_TESTS_CAPTURE_H
#define ARRAY2D_DEMO_TESTS_CAPTURE_H

#include <cstdio>
#include <string>
#include <utility>

// Captures every byte written to file descriptor 1 while it is active, whichever
// channel wrote it (printf, cout), so tests can check the exact bytes. Captures
// nest: each one holds what was written while it was the innermost.
class StdoutCapture {
 public:
  StdoutCapture();
  ~StdoutCapture();
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;
  StdoutCapture(StdoutCapture&&) = delete;
  StdoutCapture& operator=(StdoutCapture&&) = delete;

  // Restores standard output and returns what was written; later calls return "".
  std::string release();

 private:
  int saved_fd_ = -1;
  std::FILE* file_ = nullptr;
};

// What running f writes to standard output.
template <typename F>
std::string stdout_of(F&& f) {
  StdoutCapture capture;
  std::forward<F>(f)();
  return capture.release();
}

// Runs f with its standard output thrown away.
template <typename F>
void quietly(F&& f) {
  stdout_of(std::forward<F>(f));
}

// Everything in file, from its start.
std::string contents_of(std::FILE* file);

// Sends standard output to standard error, the only stream a death test sees.
void stdout_to_stderr();

// Makes GoogleTest print each failure on the standard output that the
// outermost active capture replaced. Inside a capture the report would be
// taken for the output under test and so reported a second time.
void report_failures_outside_captures();

#endif  // ARRAY2D_DEMO_TESTS_CAPTURE_H
