// array2d_diagram: reads the transcript of one array2d_demo run on standard
// input and writes a heap-stack diagram of that run on standard output.
// Nothing is written there unless the whole transcript was accepted.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "array2d_version.h"
#include "bad_transcript.h"
#include "svg_diagram.h"
#include "text_diagram.h"
#include "transcript.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr const char* kProgramName = "array2d_diagram";
constexpr int kCannotDraw = 2;  // a bad option or input that is not a transcript

constexpr const char* kUsage =
    "Usage: array2d_diagram [--text]\n"
    "Reads the transcript of an array2d_demo run on standard input and writes a\n"
    "heap-stack diagram of that run on standard output: an SVG document, or with\n"
    "--text a diagram for a UTF-8 terminal. The transcript may hold the Korean\n"
    "words in code page 949, as the demo writes them, or in UTF-8.\n"
    "\n"
    "  array2d_demo | array2d_diagram > layout.svg\n"
    "  array2d_demo | array2d_diagram --text\n"
    "\n"
    "Options:\n"
    "  --text  draw for a terminal instead of writing SVG\n"
    "  --help  show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the diagram was written; 1 when the input could not be\n"
    "read or the diagram not written; 2 for an unknown option, or for input that\n"
    "is not a transcript of the demo (one line on standard error names the line\n"
    "and what was expected there).\n";

// Bytes in and out exactly as they are, on every platform: in text mode
// Windows would write each line feed as CRLF and take a 0x1A byte for the end
// of the input.
void use_binary_streams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

int fail(int status, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgramName, message.c_str());
  return status;
}

// Writes the whole diagram at once; a failure is one line on standard error.
int write_out(const std::string& diagram) {
  const std::size_t written = std::fwrite(diagram.data(), 1, diagram.size(), stdout);
  if (written == diagram.size() && std::fflush(stdout) == 0) {
    return EXIT_SUCCESS;
  }
  const int reason = errno;
  return fail(EXIT_FAILURE, std::string("cannot write the diagram to standard output: ") +
                                (reason != 0 ? std::strerror(reason) : "unknown error"));
}

}  // namespace

int main(int argc, char** argv) {
  use_binary_streams();
  // The arguments after the program's name (which argc 0 leaves out too).
  const std::vector<std::string_view> args(std::next(argv, std::min(argc, 1)),
                                           std::next(argv, argc));
  // --version, wherever it stands, is answered alone: nothing is read.
  if (std::find(args.begin(), args.end(), "--version") != args.end()) {
    std::printf("%s %s\n", kProgramName, kArray2dVersion);
    return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  bool text = false;
  for (const std::string_view arg : args) {
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (arg != "--text") {
      std::fprintf(stderr, "%s: unknown option '%.*s'\n%s", kProgramName,
                   static_cast<int>(arg.size()), arg.data(), kUsage);
      return kCannotDraw;
    }
    text = true;
  }
  try {
    const diagram::Run run = diagram::parse_transcript(std::cin);
    return write_out(text ? diagram::render_text(run) : diagram::render_svg(run));
  } catch (const diagram::BadTranscript& e) {
    return fail(kCannotDraw, e.what());
  } catch (const diagram::ReadFailure& e) {
    return fail(EXIT_FAILURE, e.what());
  }
}
