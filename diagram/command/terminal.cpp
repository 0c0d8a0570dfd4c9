/*
 * Names the character set of the user's locale and writes bytes to a C stream, flushing them
 * before success is returned. On Windows the charset is always empty, and a console gets its text
 * converted from UTF-8 to UTF-16, while a file or pipe gets the bytes unchanged. Elsewhere the
 * bytes go out as they are.
 */
#include "terminal.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string>
#else
#include <langinfo.h>

#include <clocale>
#endif

namespace diagram {

#ifdef _WIN32

namespace {

// At most this many UTF-16 units a call: older consoles refuse larger writes.
constexpr std::size_t kUnitsPerWrite = 8192;

bool is_high_surrogate(wchar_t unit) {
  constexpr wchar_t kFirstHigh = 0xD800;
  constexpr wchar_t kLastHigh = 0xDBFF;
  return unit >= kFirstHigh && unit <= kLastHigh;
}

bool write_console(HANDLE console, std::string_view utf8) {
  const int units =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
  for (std::size_t at = 0; at < wide.size();) {
    const std::size_t left = wide.size() - at;
    std::size_t count = left < kUnitsPerWrite ? left : kUnitsPerWrite;
    // A character of two units is written whole.
    if (at + count < wide.size() && is_high_surrogate(wide[at + count - 1])) {
      // With 10000 units left and a high surrogate at the 8192nd, 8191 go now and the pair opens
      // the next call.
      --count;
    }
    DWORD written = 0;
    if (WriteConsoleW(console, &wide[at], static_cast<DWORD>(count), &written, nullptr) == 0 ||
        written == 0) {
      // WriteConsoleW does not set errno, which callers read for the reason.
      errno = EIO;
      return false;
    }
    at += written;
  }
  return true;
}

}  // namespace

std::string terminal_charset() { return {}; }

bool write_text(std::FILE* stream, std::string_view bytes) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): a C runtime's handle is the system's
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, which tells one from a file or pipe.
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0) {
    // Flushed first, so that text already buffered in the stream comes out before this, which
    // bypasses the buffer.
    return std::fflush(stream) == 0 && write_console(handle, bytes);
  }
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
         std::fflush(stream) == 0;
}

#else

std::string terminal_charset() {
  // Copied, since the next setlocale may overwrite the string it returned.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  std::string charset;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    charset = nl_langinfo(CODESET);
  }
  static_cast<void>(std::setlocale(LC_CTYPE, previous.c_str()));
  // glibc's name for the C locale's ASCII, and others'.
  const bool none = charset == "UTF-8" || charset == "ANSI_X3.4-1968" || charset == "US-ASCII" ||
                    charset == "ASCII";
  return none ? std::string() : charset;
}

bool write_text(std::FILE* stream, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
         std::fflush(stream) == 0;
}

#endif

}  // namespace diagram
