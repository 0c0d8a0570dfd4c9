#include "capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace {

void flush_outputs() {
  std::cout.flush();
  std::fflush(stdout);
  std::cerr.flush();
  std::fflush(stderr);
}

// The captures of standard output in force: how deep they nest, and
// descriptor 1 as it was before the outermost one began.
struct Captures {
  int depth = 0;
  int uncaptured_fd = -1;
  int suspended_fd = -1;  // descriptor 1 while a failure is being reported
};

Captures& captures() {
  static Captures state;
  return state;
}

// Points descriptor 1 past every active capture.
void suspend_captures() {
  Captures& state = captures();
  if (state.depth == 0) {
    return;
  }
  flush_outputs();
  state.suspended_fd = dup(STDOUT_FILENO);
  dup2(state.uncaptured_fd, STDOUT_FILENO);
}

// Points descriptor 1 back at the innermost capture.
void resume_captures() {
  Captures& state = captures();
  if (state.suspended_fd < 0) {
    return;
  }
  flush_outputs();
  dup2(state.suspended_fd, STDOUT_FILENO);
  close(state.suspended_fd);
  state.suspended_fd = -1;
}

// Listeners hear of a failure in the order they were appended, so one placed
// before the printer and one after it bracket the printing of each failure.
class AroundFailureReports : public ::testing::EmptyTestEventListener {
 public:
  explicit AroundFailureReports(void (*action)()) : action_(action) {}
  void OnTestPartResult(const ::testing::TestPartResult& /*result*/) override { action_(); }

 private:
  void (*action_)();
};

}  // namespace

OutputCapture::OutputCapture(int fd) : fd_(fd), saved_fd_(dup(fd)), file_(std::tmpfile()) {
  if (saved_fd_ < 0 || file_ == nullptr) {
    throw std::runtime_error("OutputCapture: cannot redirect the descriptor");
  }
  flush_outputs();
  dup2(fileno(file_), fd_);
  Captures& state = captures();
  if (fd_ == STDOUT_FILENO && state.depth++ == 0) {
    state.uncaptured_fd = saved_fd_;
  }
}

OutputCapture::~OutputCapture() { release(); }

std::string OutputCapture::release() {
  if (file_ == nullptr) {
    return {};
  }
  flush_outputs();
  dup2(saved_fd_, fd_);
  close(saved_fd_);
  Captures& state = captures();
  if (fd_ == STDOUT_FILENO && --state.depth == 0) {
    state.uncaptured_fd = -1;
  }
  std::string bytes = contents_of(file_);
  std::fclose(file_);
  file_ = nullptr;
  return bytes;
}

std::string contents_of(std::FILE* file) {
  std::rewind(file);
  std::string bytes;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    bytes.push_back(static_cast<char>(c));
  }
  return bytes;
}

void stdout_to_stderr() {
  flush_outputs();
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

void close_captured_stdout() {
  if (captures().depth == 0) {
    throw std::logic_error("close_captured_stdout: standard output is not captured");
  }
  flush_outputs();
  close(STDOUT_FILENO);
}

void report_failures_outside_captures() {
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  if (printer == nullptr) {
    return;  // nothing prints failures on standard output
  }
  listeners.Append(new AroundFailureReports(suspend_captures));
  listeners.Append(printer);
  listeners.Append(new AroundFailureReports(resume_captures));
}
