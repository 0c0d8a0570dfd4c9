#include "capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>

// The descriptor calls, the one part that differs between platforms.
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace {

constexpr int kStdout = 1;
constexpr int kStderr = 2;

int duplicate(int fd) { return _dup(fd); }
void point_at(int fd, int target) { _dup2(target, fd); }
void close_descriptor(int fd) { _close(fd); }

// The file takes the descriptor over as a text stream, as the standard streams are, so that it
// receives the bytes they would write: CRLF line ends included. The file itself stays binary.
void capture_into(int fd, std::FILE* file) {
  _dup2(_fileno(file), fd);
  _setmode(fd, _O_TEXT);
}

// _tempnam's name is the caller's to free.
struct FreeName {
  void operator()(char* name) const { std::free(name); }  // NOLINT(*-no-malloc)
};

}  // namespace

// tmpfile() makes its file in the drive's root, where Windows lets only administrators write;
// this one is in the user's temporary folder, removed when it is closed. _tempnam's name may be
// taken by another process before this one creates it, so the file is created only if new
// (_O_EXCL), with another name until one is.
std::FILE* temporary_file() {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::unique_ptr<char, FreeName> name(_tempnam(nullptr, "array2d_"));
    if (!name) {
      return nullptr;
    }
    const int fd = _open(name.get(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY,
                         _S_IREAD | _S_IWRITE);
    if (fd >= 0) {
      return _fdopen(fd, "w+b");
    }
  }
  return nullptr;
}

#else
#include <unistd.h>

namespace {

constexpr int kStdout = STDOUT_FILENO;
constexpr int kStderr = STDERR_FILENO;

int duplicate(int fd) { return dup(fd); }
void point_at(int fd, int target) { dup2(target, fd); }
void close_descriptor(int fd) { close(fd); }
void capture_into(int fd, std::FILE* file) { dup2(fileno(file), fd); }

}  // namespace

std::FILE* temporary_file() { return std::tmpfile(); }

#endif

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
  state.suspended_fd = duplicate(kStdout);
  point_at(kStdout, state.uncaptured_fd);
}

// Points descriptor 1 back at the innermost capture.
void resume_captures() {
  Captures& state = captures();
  if (state.suspended_fd < 0) {
    return;
  }
  flush_outputs();
  point_at(kStdout, state.suspended_fd);
  close_descriptor(state.suspended_fd);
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

OutputCapture::OutputCapture(int fd) : fd_(fd), saved_fd_(duplicate(fd)), file_(temporary_file()) {
  if (saved_fd_ < 0 || file_ == nullptr) {
    throw std::runtime_error("OutputCapture: cannot redirect the descriptor");
  }
  flush_outputs();
  capture_into(fd_, file_);
  Captures& state = captures();
  if (fd_ == kStdout && state.depth++ == 0) {
    state.uncaptured_fd = saved_fd_;
  }
}

OutputCapture::~OutputCapture() { release(); }

std::string OutputCapture::release() {
  if (file_ == nullptr) {
    return {};
  }
  flush_outputs();
  point_at(fd_, saved_fd_);
  close_descriptor(saved_fd_);
  Captures& state = captures();
  if (fd_ == kStdout && --state.depth == 0) {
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
  point_at(kStdout, kStderr);
}

void close_captured_stdout() {
  if (captures().depth == 0) {
    throw std::logic_error("close_captured_stdout: standard output is not captured");
  }
  flush_outputs();
  close_descriptor(kStdout);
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
