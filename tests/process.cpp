#include "process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "capture.h"

namespace {

// The shell's status for a program that could not be started.
constexpr int kCannotExecute = 127;

// An unlinked temporary file: a child writes to it freely, with no pipe to fill up.
class TempFile {
 public:
  TempFile() : file_(std::tmpfile()) {
    if (file_ == nullptr) {
      throw std::runtime_error("run_program: cannot create a temporary file");
    }
  }
  ~TempFile() { std::fclose(file_); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  TempFile(TempFile&&) = delete;
  TempFile& operator=(TempFile&&) = delete;

  [[nodiscard]] int fd() const { return fileno(file_); }

  void write(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fflush(file_);
    std::rewind(file_);
  }

  [[nodiscard]] std::string contents() const { return contents_of(file_); }

 private:
  std::FILE* file_;
};

// In the child: set up its streams and limits, then become the program.
[[noreturn]] void exec_child(const std::string& path, const ProcessOptions& options, int in_fd,
                             int out_fd, int err_fd) {
  dup2(in_fd, STDIN_FILENO);
  switch (options.out) {
    case StdoutTarget::kCaptured:
      dup2(out_fd, STDOUT_FILENO);
      break;
    case StdoutTarget::kFullDevice:
      dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
      break;
    case StdoutTarget::kClosed:
      close(STDOUT_FILENO);
      break;
  }
  dup2(err_fd, STDERR_FILENO);
  if (options.address_space_limit) {
    const rlimit limit{*options.address_space_limit, *options.address_space_limit};
    setrlimit(RLIMIT_AS, &limit);
  }
  // execv takes char* for strings it does not change.
  const auto as_arg = [](const std::string& s) {
    return const_cast<char*>(s.c_str());  // NOLINT(*-const-cast)
  };
  std::vector<char*> argv{as_arg(path)};
  std::transform(options.args.begin(), options.args.end(), std::back_inserter(argv), as_arg);
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  _exit(kCannotExecute);
}

}  // namespace

ProcessResult run_program(const std::string& path, const ProcessOptions& options) {
  TempFile in;
  in.write(options.input);
  const TempFile out;
  const TempFile err;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error("run_program: fork failed");
  }
  if (pid == 0) {
    exec_child(path, options, in.fd(), out.fd(), err.fd());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ProcessResult result;
  result.out = out.contents();
  result.err = err.contents();
  if (WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  }
  if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}
