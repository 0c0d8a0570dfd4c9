// libFuzzer's entry: any bytes are read as a transcript, and what is accepted
// is drawn in both forms, in each language, the text at the usual width and
// at a narrow one, then as one moment (--at) and as the step-through page. A
// refusal is the expected end of most inputs; a crash, a sanitizer's report,
// a hang or an exception of another kind is a fault.
//
// An input is two bytes of settings, then the transcript: the first byte
// chooses how many bytes each read gives the reader at most (1 << (b % 17):
// one byte to a whole 64 KiB chunk), as a pipe or a terminal gives fewer than
// asked; the second, which line --at draws and the language of the moment
// and the page. The seeds (seeds.cmake) carry several settings each.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bad_transcript.h"
#include "captions.h"
#include "drawing.h"
#include "language.h"
#include "stepping.h"
#include "svg_diagram.h"
#include "text_diagram.h"
#include "timeline.h"
#include "transcript.h"

namespace {

constexpr std::size_t kSettings = 2;
constexpr unsigned kReadSizes = 17;  // 1 byte to 64 KiB, in powers of 2

// What the second settings byte says: --at's line, as a share of the run's
// lines in bits 1 to 6 (0 the first, 63 the last), and the language in bit 0.
struct Moment {
  diagram::LineNumber line = 1;
  diagram::Language language = diagram::Language::kEnglish;
};

Moment moment_of(unsigned char setting, const diagram::Run& run) {
  constexpr unsigned kShares = 0x3F;
  const unsigned share = (setting >> 1U) & kShares;
  return {1 + (diagram::last_line(run) - 1) * share / kShares,
          (setting & 1U) != 0 ? diagram::Language::kKorean : diagram::Language::kEnglish};
}

void draw(const diagram::Run& run, unsigned char moment_setting) {
  constexpr std::size_t kNarrow = 20;
  for (const diagram::Language language :
       {diagram::Language::kEnglish, diagram::Language::kKorean}) {
    const diagram::Captions captions(language);
    const diagram::Drawing drawing = diagram::drawing_of(run, captions);
    static_cast<void>(diagram::render_svg(drawing, captions));
    static_cast<void>(diagram::render_text(drawing, captions));
    static_cast<void>(diagram::render_text(drawing, captions, kNarrow));
  }
  const Moment moment = moment_of(moment_setting, run);
  const diagram::Captions captions(moment.language);
  const diagram::Drawing at = diagram::drawing_of(run, captions, moment.line);
  static_cast<void>(diagram::render_svg(at, captions));
  static_cast<void>(diagram::render_text(at, captions));
  static_cast<void>(diagram::render_page(run, captions));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(static_cast<const char*>(static_cast<const void*>(data)), size);
  if (input.size() < kSettings) {
    return 0;
  }
  const auto read_size = std::size_t{1} << (static_cast<unsigned char>(input[0]) % kReadSizes);
  const auto moment_setting = static_cast<unsigned char>(input[1]);
  const std::string_view transcript = input.substr(kSettings);
  std::size_t at = 0;
  const diagram::ReadBytes read = [&](char* into, std::size_t most) {
    const std::size_t got = std::min({most, read_size, transcript.size() - at});
    std::copy_n(transcript.begin() + static_cast<std::ptrdiff_t>(at), got, into);
    at += got;
    return got;
  };
  try {
    draw(diagram::parse_transcript(read), moment_setting);
  } catch (const diagram::BadTranscript&) {
    return 0;  // refused, as most inputs are
  }
  return 0;
}
