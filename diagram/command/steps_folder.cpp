#include "steps_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "quoted.h"

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace diagram {

namespace {

// Every step's file begins alike, so that a stretch's sorts among the lines'.
constexpr std::string_view kLine = "line-";

std::string reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

bool digits_only(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string padded(LineNumber line, std::size_t digits) {
  const std::string number = std::to_string(line);
  return std::string(digits > number.size() ? digits - number.size() : 0, '0') + number;
}

// Writes all of bytes to the file descriptor, as many calls as that takes.
template <typename Write>
bool write_all(std::string_view bytes, Write write) {
  while (!bytes.empty()) {
    const long wrote = write(bytes);
    if (wrote <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

}  // namespace

std::string step_file_name(const Steps& step, LineNumber last, bool text) {
  const std::size_t digits = std::to_string(last).size();
  const std::string lines = std::string(kLine) + padded(step.first, digits) +
                            (step.first == step.last ? "" : "-" + padded(step.last, digits));
  return lines + (text ? ".txt" : ".svg");
}

bool is_steps_file_name(std::string_view name) {
  if (name == kStepsIndexName) {
    return true;
  }
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (name.substr(dot) != ".svg" && name.substr(dot) != ".txt") ||
      name.substr(0, kLine.size()) != kLine) {
    return false;
  }
  // One line's number, or a stretch's first and last.
  const std::string_view numbers = name.substr(kLine.size(), dot - kLine.size());
  const std::size_t dash = numbers.find('-');
  return dash == std::string_view::npos
             ? digits_only(numbers)
             : digits_only(numbers.substr(0, dash)) && digits_only(numbers.substr(dash + 1));
}

std::string StepsFolder::shown(std::string_view name) const {
  return diagram::quoted(name.empty() ? path_ : path_ + "/" + std::string(name), '\'');
}

// A folder that holds anything is refused, unless replacing: then the files
// of an earlier --steps are removed from it, each only when it is a file
// (unlinking a link would be safe, but it is no file --steps wrote).
void StepsFolder::clear_earlier_steps(const std::vector<std::string>& entries, bool replace) const {
  if (entries.empty()) {
    return;
  }
  if (!replace) {
    throw FolderFailure(shown() +
                        " is not empty: --steps writes into a new or empty folder (--force "
                        "replaces the files of an earlier --steps)");
  }
  for (const std::string& entry : entries) {
    if (is_steps_file_name(entry)) {
      remove_file(entry);
    }
  }
}

#ifndef _WIN32

namespace {

// Closes a descriptor that was only read: its closing has nothing to report.
void close_quietly(int fd) {
  const int closed = close(fd);
  static_cast<void>(closed);
}

}  // namespace

// The folder is opened once, refusing a link (O_NOFOLLOW), and everything
// after is done relative to that open folder: a link put in its place later
// changes nothing.
StepsFolder::StepsFolder(const std::string& path, bool replace) : path_(path) {
  constexpr mode_t kFolderMode = 0777;  // as the umask allows
  const bool made = mkdir(path.c_str(), kFolderMode) == 0;
  if (!made && errno != EEXIST) {
    throw FolderFailure("cannot make the folder " + shown() + ": " + reason(errno));
  }
  folder_.fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder_.fd < 0) {
    const int error = errno;
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      throw FolderFailure(shown() +
                          " is a symbolic link: --steps writes into a folder, not through a link");
    }
    if (error == ENOTDIR) {
      throw FolderFailure(shown() + " is not a folder");
    }
    throw FolderFailure("cannot open the folder " + shown() + ": " + reason(error));
  }
  if (!made) {
    clear_earlier_steps(entries(), replace);
  }
}

StepsFolder::~StepsFolder() = default;

StepsFolder::Descriptor::~Descriptor() {
  if (fd >= 0) {
    close_quietly(fd);
  }
}

// A listing of the folder, closed when it goes with the descriptor it owns.
struct ClosesListing {
  void operator()(DIR* listing) const {
    const int closed = closedir(listing);
    static_cast<void>(closed);  // it was only read
  }
};

std::vector<std::string> StepsFolder::entries() const {
  // Read through a copy of the descriptor, which the listing owns and closes.
  const int copy = dup(folder_.fd);
  const std::unique_ptr<DIR, ClosesListing> listing(copy < 0 ? nullptr : fdopendir(copy));
  if (!listing) {
    const int error = errno;
    if (copy >= 0) {
      close_quietly(copy);  // fdopendir owns it only once it has succeeded
    }
    throw FolderFailure("cannot read the folder " + shown() + ": " + reason(error));
  }
  std::vector<std::string> names;
  // One thread reads this listing; readdir_r is deprecated, by glibc and POSIX alike.
  // cppcheck-suppress readdirCalled
  while (const dirent* entry = readdir(listing.get())) {
    const std::string_view name = static_cast<const char*>(entry->d_name);
    if (name != "." && name != "..") {
      names.emplace_back(name);
    }
  }
  return names;
}

void StepsFolder::remove_file(const std::string& name) const {
  struct stat file {};
  if (fstatat(folder_.fd, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) {
    throw FolderFailure("cannot replace " + shown(name) + ": " + reason(errno));
  }
  if (!S_ISREG(file.st_mode)) {
    throw FolderFailure(shown(name) +
                        " is not a file: --force replaces only the files of an "
                        "earlier --steps");
  }
  if (unlinkat(folder_.fd, name.c_str(), 0) != 0) {
    throw FolderFailure("cannot replace " + shown(name) + ": " + reason(errno));
  }
}

void StepsFolder::write(std::string_view name, std::string_view bytes) const {
  constexpr mode_t kFileMode = 0666;  // as the umask allows
  const std::string file(name);
  const int out = openat(folder_.fd, file.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
  if (out < 0) {
    throw FolderFailure("cannot write " + shown(name) + ": " + reason(errno));
  }
  const bool wrote = write_all(bytes, [out](std::string_view rest) {
    return static_cast<long>(::write(out, rest.data(), rest.size()));
  });
  const int error = errno;
  if (close(out) != 0 || !wrote) {
    throw FolderFailure("cannot write " + shown(name) + ": " + reason(wrote ? errno : error));
  }
}

#else

// Windows has no folder to open and work in: each step checks the path
// itself, and a file is still made only where none is (_O_EXCL).
StepsFolder::StepsFolder(const std::string& path, bool replace) : path_(path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(fs::path(path), error);
  if (fs::is_symlink(status)) {
    throw FolderFailure(shown() +
                        " is a symbolic link: --steps writes into a folder, not through a link");
  }
  if (!fs::exists(status)) {
    // As POSIX's mkdir does, with the C library's reason, as every other message gives it.
    if (_wmkdir(fs::path(path).wstring().c_str()) != 0) {
      throw FolderFailure("cannot make the folder " + shown() + ": " + reason(errno));
    }
    return;
  }
  if (!fs::is_directory(status)) {
    throw FolderFailure(shown() + " is not a folder");
  }
  clear_earlier_steps(entries(), replace);
}

StepsFolder::~StepsFolder() = default;

std::vector<std::string> StepsFolder::entries() const {
  std::error_code error;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
    names.push_back(entry.path().filename().string());
  }
  if (error) {
    throw FolderFailure("cannot read the folder " + shown() + ": " + error.message());
  }
  return names;
}

void StepsFolder::remove_file(const std::string& name) const {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path file = fs::path(path_) / name;
  if (!fs::is_regular_file(fs::symlink_status(file, error))) {
    throw FolderFailure(shown(name) +
                        " is not a file: --force replaces only the files of an "
                        "earlier --steps");
  }
  if (!fs::remove(file, error)) {
    throw FolderFailure("cannot replace " + shown(name) + ": " + error.message());
  }
}

void StepsFolder::write(std::string_view name, std::string_view bytes) const {
  const std::wstring file = (std::filesystem::path(path_) / std::string(name)).wstring();
  const int out =
      _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (out < 0) {
    throw FolderFailure("cannot write " + shown(name) + ": " + reason(errno));
  }
  const bool wrote = write_all(bytes, [out](std::string_view rest) {
    constexpr std::size_t kMostAWrite = 1U << 30U;  // _write takes an unsigned int
    return static_cast<long>(
        _write(out, rest.data(), static_cast<unsigned>(std::min(rest.size(), kMostAWrite))));
  });
  const int error = errno;
  if (_close(out) != 0 || !wrote) {
    throw FolderFailure("cannot write " + shown(name) + ": " + reason(wrote ? errno : error));
  }
}

#endif

}  // namespace diagram
