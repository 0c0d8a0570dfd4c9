// libFuzzer's entry: any bytes are read as a transcript, and what is accepted
// is drawn in both forms, in each language, the text at the usual width and
// at a narrow one. A refusal is the expected end of most inputs; a
// crash, a sanitizer's report, a hang or an exception of another kind is a
// fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bad_transcript.h"
#include "captions.h"
#include "drawing.h"
#include "language.h"
#include "svg_diagram.h"
#include "text_diagram.h"
#include "transcript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(static_cast<const char*>(static_cast<const void*>(data)), size);
  std::size_t at = 0;
  const diagram::ReadBytes read = [&](char* into, std::size_t most) {
    const std::size_t got = std::min(most, input.size() - at);
    std::copy_n(input.begin() + static_cast<std::ptrdiff_t>(at), got, into);
    at += got;
    return got;
  };
  try {
    const diagram::Run run = diagram::parse_transcript(read);
    constexpr std::size_t kNarrow = 20;
    for (const diagram::Language language :
         {diagram::Language::kEnglish, diagram::Language::kKorean}) {
      const diagram::Captions captions(language);
      const diagram::Drawing drawing = diagram::drawing_of(run, captions);
      static_cast<void>(diagram::render_svg(drawing, captions));
      static_cast<void>(diagram::render_text(drawing, captions));
      static_cast<void>(diagram::render_text(drawing, captions, kNarrow));
    }
  } catch (const diagram::BadTranscript&) {
    return 0;  // refused, as most inputs are
  }
  return 0;
}
