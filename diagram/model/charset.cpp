/*
 * Turns one CP949 byte pair into a code point, and whole UTF-8 texts into a named character set,
 * through Windows calls or iconv as the platform decides at compile time. With iconv, both
 * directions get their descriptor from converter(), and its owner closes it on every return.
 * Decoding goes by way of UTF-8, which well_formed_at() then reads; encoding runs through a fixed
 * buffer in rounds and uses well_formed_at() to step over what iconv refuses.
 */
#include "charset.h"

#include <array>
#include <cstddef>

#include "utf8.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#endif

namespace diagram {

namespace {

constexpr std::size_t kPairBytes = 2;
constexpr unsigned char kFirstLead = 0x81;
constexpr std::size_t kMostUtf8Bytes = 4;  // of one character
constexpr std::size_t kChunkBytes = 4096;

#ifdef _WIN32

constexpr UINT kCodePage949 = 949;

std::optional<char32_t> from_code_page(std::string_view two_bytes) {
  std::array<wchar_t, 2> wide{};
  const int units = MultiByteToWideChar(kCodePage949, MB_ERR_INVALID_CHARS, two_bytes.data(),
                                        static_cast<int>(two_bytes.size()), wide.data(),
                                        static_cast<int>(wide.size()));
  // The flag makes an invalid pair fail with 0 units; 2 units would mean the bytes are two
  // characters, not one.
  if (units != 1) {
    return std::nullopt;
  }
  return static_cast<char32_t>(wide[0]);
}

#else

// An iconv descriptor, closed when it goes; null when iconv knows no such conversion.
struct Closes {
  void operator()(iconv_t descriptor) const { static_cast<void>(iconv_close(descriptor)); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, Closes>;

Converter converter(const char* to, const char* from) {
  // NOLINTNEXTLINE(*-reinterpret-cast,performance-no-int-to-ptr): iconv's failure value
  auto* const failed = reinterpret_cast<iconv_t>(std::intptr_t{-1});
  const iconv_t opened = iconv_open(to, from);
  // iconv_open reports failure as -1, not null. As null, callers can test for it, and unique_ptr
  // never hands it to iconv_close.
  return Converter(opened == failed ? nullptr : opened);
}

constexpr auto kFailed = static_cast<std::size_t>(-1);

std::optional<char32_t> from_code_page(std::string_view two_bytes) {
  const Converter to_utf8 = converter("UTF-8", "CP949");
  if (!to_utf8) {
    return std::nullopt;
  }
  std::array<char, kPairBytes> in{two_bytes[0], two_bytes[1]};
  std::array<char, kMostUtf8Bytes> out{};
  char* in_at = in.data();
  char* out_at = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  if (iconv(to_utf8.get(), &in_at, &in_left, &out_at, &out_left) == kFailed || in_left != 0) {
    return std::nullopt;
  }
  const std::string_view utf8(out.data(), out.size() - out_left);
  const std::optional<Decoded> decoded = well_formed_at(utf8, 0);
  // The one character must fill the whole output, so a pair that converts to two characters is
  // refused.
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

#ifdef _WIN32

std::string in_charset(std::string_view utf8, const std::string& /*charset*/) {
  return std::string(utf8);
}

#else

std::string in_charset(std::string_view utf8, const std::string& charset) {
  const Converter from_utf8 = charset.empty() ? nullptr : converter(charset.c_str(), "UTF-8");
  if (!from_utf8) {
    return std::string(utf8);
  }
  // A copy, because iconv takes its input through a pointer to non-const char.
  std::string in(utf8);
  std::string out;
  std::array<char, kChunkBytes> buffer{};
  char* in_at = in.data();
  std::size_t in_left = in.size();
  // Once more with no input at the end, for a set that ends in a state of its own.
  for (bool ended = false; !ended;) {
    // Empty text goes straight to this closing round.
    ended = in_left == 0;
    char* out_at = buffer.data();
    std::size_t out_left = buffer.size();
    const std::size_t done = iconv(from_utf8.get(), ended ? nullptr : &in_at,
                                   ended ? nullptr : &in_left, &out_at, &out_left);
    // Saved at once, since the append below may allocate and change errno.
    const int reason = errno;
    out.append(buffer.data(), buffer.size() - out_left);
    if (done == kFailed && reason == E2BIG) {
      // The buffer was full: go round again with it emptied, even when this was the closing round.
      ended = false;
    } else if (done == kFailed && !ended) {
      // A character the set lacks, or a byte that begins no character here.
      const std::optional<Decoded> character = well_formed_at(in, in.size() - in_left);
      // iconv stops at the input it refuses, so in_left gives its offset. A three-byte Hangul
      // syllable the set lacks is skipped whole for one '?', a stray byte alone for one.
      const std::size_t skipped = character ? character->size : 1;
      out += '?';
      in_at = std::next(in_at, static_cast<std::ptrdiff_t>(skipped));
      in_left -= skipped;
    }
  }
  return out;
}

#endif

}  // namespace diagram
