// array2d_diagram: reads the transcript of one array2d_demo run from a file
// or standard input and writes a heap-stack diagram of that run on standard
// output. Nothing is written there unless the whole transcript was accepted.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

#include "command.h"
#include "input.h"
#include "terminal.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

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

// The process's own streams, environment and terminal.
diagram::Console process_console() {
  return {diagram::bytes_of(stdin, "standard input"),
          [](std::string_view text) { return diagram::write_text(stdout, text); },
          [](std::string_view text) { static_cast<void>(diagram::write_text(stderr, text)); },
          [](const char* name) -> const char* { return std::getenv(name); },
          diagram::terminal_charset()};
}

}  // namespace

int main(int argc, char** argv) {
  use_binary_streams();
  // The arguments after the program's name (which argc 0 leaves out too).
  const std::vector<std::string_view> args(std::next(argv, std::min(argc, 1)),
                                           std::next(argv, argc));
  return diagram::run_diagram(args, process_console());
}
