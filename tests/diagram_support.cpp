/*
 * Runs the diagram program in a child process or its parser in this one, and prepares the
 * transcripts and files they are given. Transcripts are passed as plain strings of bytes, so a
 * test can change the encoding or line ends of one before handing it to either. Files are read and
 * written in binary to keep those bytes unchanged.
 */
#include "diagram_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

#include "bad_transcript.h"
#include "diagram_paths.h"
#include "trace_text.h"
#include "transcript.h"

namespace diagram_test {

namespace {

// The search resumes after the inserted text, not inside it; when "\n" becomes "\r\n", looking
// again from the same place would find the new "\n" and never end.
void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string transcript_of(const DemoBuild& build) { return run_program(build.path).out; }

ProcessResult draw(const std::string& transcript, const std::vector<std::string>& args) {
  ProcessOptions options;
  options.args = args;
  options.input = transcript;
  return run_program(kDiagramProgram, options);
}

std::string in_utf8(std::string transcript) {
  replace_all(transcript, trace::kConstructor, "\xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90");  // 생성자
  replace_all(transcript, trace::kDestructor, "\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90");  // 소멸자
  return transcript;
}

std::string with_crlf(const std::string& transcript) {
  std::string text = transcript;
  // Taking CRLF down to LF first keeps the next step from doubling it: "a\r\nb\n" becomes
  // "a\nb\n", then "a\r\nb\r\n", with no "\r\r\n".
  replace_all(text, "\r\n", "\n");  // a transcript written on Windows has CRLF already
  replace_all(text, "\n", "\r\n");
  return text;
}

// A random name, tried until one is new: create_directory makes only a folder
// that did not exist, so no two tests share one.
TempFolder::TempFolder() {
  constexpr int kAttempts = 100;
  std::random_device random;
  const std::filesystem::path under = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::filesystem::path folder = under / ("array2d_diagram." + std::to_string(random()));
    // False means the name is taken, so another is tried; other errors, such as a parent that
    // cannot be written to, throw at once.
    if (std::filesystem::create_directory(folder)) {
      path_ = folder.string();
      return;
    }
  }
  throw std::runtime_error("TempFolder: cannot make a folder under " + under.string());
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload taking an error code does not throw on a failed removal; an exception leaving a
  // destructor would end the test program.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& content) const {
  std::string file = path_ + "/" + name;
  // The unnamed stream is closed at the end of this statement, so the content is flushed before
  // the caller gets the path.
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

std::string read_file(const std::string& path) {
  // A file that cannot be opened reads as an empty string, with no error raised.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string verdict(const std::string& transcript) {
  std::istringstream in(transcript);
  try {
    diagram::parse_transcript(in);
    return "accepted";
  } catch (const diagram::BadTranscript& e) {
    return e.what();
  }
}

}  // namespace diagram_test
