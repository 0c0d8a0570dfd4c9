#ifndef ARRAY2D_DEMO_DIAGRAM_QUOTED_H
#define ARRAY2D_DEMO_DIAGRAM_QUOTED_H

#include <cstddef>
#include <string>
#include <string_view>

namespace diagram {

// Bytes from outside the program (a line of a transcript, a file name, an
// argument) in quotes, as a one-line message in UTF-8 can hold them: each
// character of UTF-8, and each of code page 949 (the demo's encoding) in
// UTF-8, as itself; each other byte, and each byte of a control character
// (a line end, an escape, a mark that turns the text's direction), of the
// quote and of a backslash before an x, as \xNN. So a message is one line of text
// that shows the words it quotes and sends a terminal no command. At most
// `most` characters, each escape one, and "..." inside the quotes when more
// follow.
std::string quoted(std::string_view bytes, char quote, std::size_t most = std::string_view::npos);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_QUOTED_H
