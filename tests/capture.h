#ifndef ARRAY2D_DEMO_TESTS_CAPTURE_H
#define ARRAY2D_DEMO_TESTS_CAPTURE_H

#include <cstdio>
#include <string>
#include <utility>

// Captures every byte written to a file descriptor (1 or 2) while it is active,
// whichever channel wrote it (printf, cout), so tests can check the exact bytes.
// Captures nest: each one holds what was written while it was the innermost. The
// bytes are those the stream writes to a file: on Windows, CRLF line ends.
class OutputCapture {
 public:
  explicit OutputCapture(int fd);
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;
  OutputCapture(OutputCapture&&) = delete;
  OutputCapture& operator=(OutputCapture&&) = delete;

  // Restores the descriptor and returns what was written; later calls return "".
  std::string release();

 private:
  int fd_;
  int saved_fd_ = -1;
  std::FILE* file_ = nullptr;
};

// What running f writes to standard output.
template <typename F>
std::string stdout_of(F&& f) {
  OutputCapture capture(1);
  std::forward<F>(f)();
  return capture.release();
}

// What running f writes to standard error.
template <typename F>
std::string stderr_of(F&& f) {
  OutputCapture capture(2);
  std::forward<F>(f)();
  return capture.release();
}

// Runs f with its standard output thrown away.
template <typename F>
void quietly(F&& f) {
  stdout_of(std::forward<F>(f));
}

// A new temporary file, open for reading and writing in binary mode, removed when closed;
// nullptr when none can be made.
std::FILE* temporary_file();

// Everything in file, from its start.
std::string contents_of(std::FILE* file);

// Sends standard output to standard error, the only stream a death test sees.
void stdout_to_stderr();

// Closes descriptor 1, so that every write to standard output fails, until the
// innermost capture of standard output ends.
void close_captured_stdout();

// Makes GoogleTest print each failure on the standard output that the
// outermost active capture replaced. Inside a capture the report would be
// taken for the output under test and so reported a second time.
void report_failures_outside_captures();

#endif  // ARRAY2D_DEMO_TESTS_CAPTURE_H
