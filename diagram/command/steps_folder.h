#ifndef ARRAY2D_DEMO_DIAGRAM_STEPS_FOLDER_H
#define ARRAY2D_DEMO_DIAGRAM_STEPS_FOLDER_H

// The folder --steps writes one picture per step into, and their names.
// Nothing is written outside it: the folder is opened once, as itself and not
// through a symbolic link, and every file is made new in it (never opened
// through a link or over a file already there). A folder that is neither new
// nor empty is refused, unless asked to replace an earlier --steps' files:
// then those, and only those, are removed first, each only when it is a file.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "timeline.h"

namespace diagram {

// Why the folder cannot be written as --steps asks, in one line.
class FolderFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file of a step: "line-04.svg", or "line-07-09.txt" for lines left
// out together, each number as wide as the run's last line's, so that the
// files sort as the lines do; and the page that lists them.
std::string step_file_name(const Steps& step, LineNumber last, bool text);
inline constexpr std::string_view kStepsIndexName = "index.html";
// Whether a file could be one of those: what --force replaces.
bool is_steps_file_name(std::string_view name);

class StepsFolder {
 public:
  // Makes the folder at `path` (its parent must exist), or opens it when it
  // is one already and empty, or, with `replace`, removes the files of an
  // earlier --steps from it. Throws FolderFailure.
  StepsFolder(const std::string& path, bool replace);
  ~StepsFolder();
  StepsFolder(const StepsFolder&) = delete;
  StepsFolder& operator=(const StepsFolder&) = delete;
  StepsFolder(StepsFolder&&) = delete;
  StepsFolder& operator=(StepsFolder&&) = delete;

  // Makes the file `name` in the folder, new, holding `bytes`. Throws FolderFailure.
  void write(std::string_view name, std::string_view bytes) const;

 private:
  // What the folder holds; refused, or cleared of an earlier --steps' files.
  [[nodiscard]] std::vector<std::string> entries() const;
  void clear_earlier_steps(const std::vector<std::string>& entries, bool replace) const;
  void remove_file(const std::string& name) const;
  // The folder, or a file in it, as a message quotes it.
  [[nodiscard]] std::string shown(std::string_view name = {}) const;

  std::string path_;
#ifndef _WIN32
  // An open file descriptor, closed when it goes, even from a constructor that throws.
  class Descriptor {
   public:
    Descriptor() = default;
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;

    int fd = -1;
  };
  Descriptor folder_;  // every file is made in it
#endif
};

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_STEPS_FOLDER_H
