#include "process.h"

#include <fcntl.h>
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

  [[nodiscard]] std::string contents() const { return contents_of(file_); }

 private:
  std::FILE* file_;
};

// In the child: set up its streams and limits, then become the program.
[[noreturn]] void exec_child(const std::string& path, const std::vector<std::string>& args,
                             std::optional<rlim_t> address_space_limit, int out_fd, int err_fd) {
  const int null_fd = open("/dev/null", O_RDONLY);
  dup2(null_fd, STDIN_FILENO);
  dup2(out_fd, STDOUT_FILENO);
  dup2(err_fd, STDERR_FILENO);
  if (address_space_limit) {
    const rlimit limit{*address_space_limit, *address_space_limit};
    setrlimit(RLIMIT_AS, &limit);
  }
  // execv takes char* for strings it does not change.
  const auto as_arg = [](const std::string& s) {
    return const_cast<char*>(s.c_str());  // NOLINT(*-const-cast)
  };
  std::vector<char*> argv{as_arg(path)};
  std::transform(args.begin(), args.end(), std::back_inserter(argv), as_arg);
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  _exit(kCannotExecute);
}

}  // namespace

ProcessResult run_program(const std::string& path, const std::vector<std::string>& args,
                          std::optional<rlim_t> address_space_limit) {
  const TempFile out;
  const TempFile err;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error("run_program: fork failed");
  }
  if (pid == 0) {
    exec_child(path, args, address_space_limit, out.fd(), err.fd());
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
