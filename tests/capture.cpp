#include "capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace {

void flush_stdout() {
  std::cout.flush();
  std::fflush(stdout);
}

}  // namespace

StdoutCapture::StdoutCapture()
    : saved_fd_(dup(STDOUT_FILENO)),
      file_(std::tmpfile()),
      failed_before_(::testing::Test::HasFailure()) {
  if (saved_fd_ < 0 || file_ == nullptr) {
    throw std::runtime_error("StdoutCapture: cannot redirect standard output");
  }
  flush_stdout();
  dup2(fileno(file_), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture() { release(); }

std::string StdoutCapture::release() {
  if (file_ == nullptr) {
    return {};
  }
  flush_stdout();
  dup2(saved_fd_, STDOUT_FILENO);
  close(saved_fd_);
  std::string bytes = contents_of(file_);
  std::fclose(file_);
  file_ = nullptr;
  if (!failed_before_ && ::testing::Test::HasFailure()) {
    std::printf("--- standard output captured around the failure:\n%s---\n", bytes.c_str());
  }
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
  flush_stdout();
  dup2(STDERR_FILENO, STDOUT_FILENO);
}
