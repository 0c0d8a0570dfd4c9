/*
 * Decodes one two-byte CP949 character to its code point with the system's converter:
 * MultiByteToWideChar on Windows, iconv elsewhere. cp949_character() checks the pair's length and
 * lead byte first, and from_code_page() relies on that when it reads both bytes. The iconv form
 * converts to UTF-8 and has well_formed_at() read the result back.
 */
#include "cp949.h"

#include <array>
#include <cstddef>

#include "utf8.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#endif

namespace diagram {

namespace {

constexpr std::size_t kPairBytes = 2;
constexpr unsigned char kFirstLead = 0x81;

#ifdef _WIN32

constexpr UINT kCodePage949 = 949;

std::optional<char32_t> from_code_page(std::string_view two_bytes) {
  std::array<wchar_t, 2> wide{};
  const int units = MultiByteToWideChar(kCodePage949, MB_ERR_INVALID_CHARS, two_bytes.data(),
                                        static_cast<int>(two_bytes.size()), wide.data(),
                                        static_cast<int>(wide.size()));
  // Anything but one UTF-16 unit is an invalid pair or more than one character.
  if (units != 1) {
    return std::nullopt;
  }
  return static_cast<char32_t>(wide[0]);
}

#else

// An iconv descriptor, closed when it goes.
struct Closes {
  void operator()(iconv_t descriptor) const { static_cast<void>(iconv_close(descriptor)); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, Closes>;

std::optional<char32_t> from_code_page(std::string_view two_bytes) {
  // NOLINTNEXTLINE(*-reinterpret-cast,performance-no-int-to-ptr): iconv's failure value
  const auto failed = reinterpret_cast<iconv_t>(std::intptr_t{-1});
  const iconv_t opened = iconv_open("UTF-8", "CP949");
  if (opened == failed) {
    return std::nullopt;
  }
  // Owned only once the failure value is ruled out, so iconv_close never receives it.
  const Converter converter(opened);
  std::array<char, kPairBytes> in{two_bytes[0], two_bytes[1]};
  std::array<char, 4> out{};
  char* in_at = in.data();
  char* out_at = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  if (iconv(converter.get(), &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
      in_left != 0) {
    return std::nullopt;
  }
  // What was written is the room less what is left: bytes B0 A1 become EA B0 80, leaving 1 of 4,
  // and the view's 3 bytes decode to U+AC00.
  const std::string_view utf8(out.data(), out.size() - out_left);
  const std::optional<Decoded> decoded = well_formed_at(utf8, 0);
  // Bytes left over after the first character mean the pair was not a single character.
  if (!decoded || decoded->size != utf8.size()) {
    return std::nullopt;
  }
  return decoded->code_point;
}

#endif

}  // namespace

std::optional<char32_t> cp949_character(std::string_view two_bytes) {
  // Every character of two bytes starts with a lead byte of 0x81 on.
  if (two_bytes.size() != kPairBytes || static_cast<unsigned char>(two_bytes[0]) < kFirstLead) {
    return std::nullopt;
  }
  return from_code_page(two_bytes);
}

}  // namespace diagram
