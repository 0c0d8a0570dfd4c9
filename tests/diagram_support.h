#ifndef ARRAY2D_DEMO_TESTS_DIAGRAM_SUPPORT_H
#define ARRAY2D_DEMO_TESTS_DIAGRAM_SUPPORT_H

// Real runs of the demo and of the diagram program, and the parser's verdict on a
// transcript, for the diagram's tests.

#include <string>
#include <vector>

#include "demo_build.h"
#include "process.h"

namespace diagram_test {

// The transcript a real run of build writes.
std::string transcript_of(const DemoBuild& build);

// What array2d_diagram writes, given transcript on standard input and args.
ProcessResult draw(const std::string& transcript, const std::vector<std::string>& args = {});

// The same transcript with the Korean words in UTF-8, as iconv turns them.
std::string in_utf8(std::string transcript);

// The same transcript with every line ended by CRLF, whichever line end it had.
std::string with_crlf(const std::string& transcript);

// A folder of its own under the system's temporary folder, removed with
// everything in it when this object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  TempFolder(TempFolder&&) = delete;
  TempFolder& operator=(TempFolder&&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }
  // Writes a file in the folder and returns its path.
  [[nodiscard]] std::string write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

// What the parser in this process says of a transcript: "accepted", or its
// refusal's message.
std::string verdict(const std::string& transcript);

// Everything in the file at path.
std::string read_file(const std::string& path);

}  // namespace diagram_test

#endif  // ARRAY2D_DEMO_TESTS_DIAGRAM_SUPPORT_H
