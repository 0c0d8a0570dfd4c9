#include "process.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "capture.h"

namespace {

// An unnamed temporary file: a child writes to it freely, with no pipe to fill up.
class TempFile {
 public:
  TempFile() : file_(temporary_file()) {
    if (file_ == nullptr) {
      throw std::runtime_error("run_program: cannot create a temporary file");
    }
  }
  ~TempFile() { std::fclose(file_); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  TempFile(TempFile&&) = delete;
  TempFile& operator=(TempFile&&) = delete;

  [[nodiscard]] std::FILE* file() const { return file_; }

  void write(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fflush(file_);
    std::rewind(file_);
  }

  [[nodiscard]] std::string contents() const { return contents_of(file_); }

 private:
  std::FILE* file_;
};

}  // namespace

// Starting the child and waiting for it, the one part that differs between platforms:
// start_and_wait(path, options, in, out, err) runs the program with its standard streams
// on those files and returns how it ended.
#if defined(_WIN32)
#include <io.h>
#include <windows.h>

namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// The file's own handle, made inheritable so that the child can take it as a standard stream.
HANDLE inheritable_handle(const TempFile& file) {
  // NOLINTNEXTLINE(*-reinterpret-cast, performance-no-int-to-ptr): _get_osfhandle gives an intptr_t
  auto* const handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file.file())));
  SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return handle;
}

// One argument of a command line, as the C runtime splits it back: quoted, with each quote
// and the backslashes just before a quote escaped.
std::string quoted(const std::string& arg) {
  std::string text = "\"";
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    text += c;
    backslashes = 0;
  }
  text.append(2 * backslashes, '\\');
  return text + "\"";
}

// A job whose processes may commit at most bytes of memory, and end when it is closed.
OwnedHandle memory_limited_job(std::uint64_t bytes) {
  OwnedHandle job(CreateJobObjectW(nullptr, nullptr));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags =
      JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  limits.ProcessMemoryLimit = static_cast<SIZE_T>(bytes);
  if (!job || SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits,
                                      static_cast<DWORD>(sizeof limits)) == 0) {
    throw std::runtime_error("run_program: cannot create a job with a memory limit");
  }
  return job;
}

// Starts the command line suspended. Wine now and then fails a start with an internal error
// when many processes start at once, and the same start succeeds a moment later.
bool create_process(std::string& command_line, STARTUPINFOA& startup, PROCESS_INFORMATION& child) {
  constexpr int kAttempts = 5;
  constexpr DWORD kPauseMs = 200;
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                       nullptr, nullptr, &startup, &child) != 0) {
      return true;
    }
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == kAttempts) {
      return false;
    }
    Sleep(kPauseMs);
  }
}

ProcessResult start_and_wait(const std::string& path, const ProcessOptions& options,
                             const TempFile& in, const TempFile& out, const TempFile& err) {
  STARTUPINFOA startup{};
  startup.cb = static_cast<DWORD>(sizeof startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inheritable_handle(in);
  // A closed standard output is, on Windows, a child started with none.
  startup.hStdOutput = options.out == StdoutTarget::kCaptured ? inheritable_handle(out) : nullptr;
  startup.hStdError = options.stderr_on_stdout ? startup.hStdOutput : inheritable_handle(err);
  std::string command_line = quoted(path);
  for (const std::string& arg : options.args) {
    command_line += " " + quoted(arg);
  }
  // Suspended until it is in its job, so that the limit holds from its first instruction.
  PROCESS_INFORMATION child{};
  if (!create_process(command_line, startup, child)) {
    throw std::runtime_error("run_program: cannot start " + path + " (Windows error " +
                             std::to_string(GetLastError()) + ")");
  }
  const OwnedHandle process(child.hProcess);
  const OwnedHandle thread(child.hThread);
  OwnedHandle job;
  if (options.address_space_limit) {
    job = memory_limited_job(*options.address_space_limit);
    if (AssignProcessToJobObject(job.get(), process.get()) == 0) {
      TerminateProcess(process.get(), 1);
      throw std::runtime_error("run_program: cannot limit the memory of " + path);
    }
  }
  ResumeThread(thread.get());
  WaitForSingleObject(process.get(), INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  ProcessResult result;
  result.exit_code = static_cast<int>(code);
  return result;
}

// Wine's ntdll is the one that names its version.
bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

std::string why_unsupported(const ProcessOptions& options) {
  if (options.out == StdoutTarget::kFullDevice) {
    return "Windows has no device on which every write fails for want of space";
  }
  // Wine accepts a job's memory limit but does not enforce it: under Wine 8 a child limited
  // to 64 MiB allocated 512 MiB.
  if (options.address_space_limit && under_wine()) {
    return "Wine does not enforce a job's memory limit";
  }
  return "";
}

#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The shell's status for a program that could not be started.
constexpr int kCannotExecute = 127;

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
  dup2(options.stderr_on_stdout ? STDOUT_FILENO : err_fd, STDERR_FILENO);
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

ProcessResult start_and_wait(const std::string& path, const ProcessOptions& options,
                             const TempFile& in, const TempFile& out, const TempFile& err) {
  const pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error("run_program: fork failed");
  }
  if (pid == 0) {
    exec_child(path, options, fileno(in.file()), fileno(out.file()), fileno(err.file()));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ProcessResult result;
  if (WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  }
  if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

}  // namespace

std::string why_unsupported(const ProcessOptions& /*options*/) { return ""; }

#endif

ProcessResult run_program(const std::string& path, const ProcessOptions& options) {
  if (const std::string why_not = why_unsupported(options); !why_not.empty()) {
    throw std::logic_error("run_program: " + why_not);
  }
  TempFile in;
  in.write(options.input);
  const TempFile out;
  const TempFile err;
  std::fflush(nullptr);
  ProcessResult result = start_and_wait(path, options, in, out, err);
  result.out = out.contents();
  result.err = err.contents();
  return result;
}
