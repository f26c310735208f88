// The program's arguments and messages on Windows: characters to and from the console, UTF-8 to a file.
#include <windows.h>

#include <string>

#include "console/terminal/ProgramText.h"
#include "console/windows/HandleWrite.h"
#include "console/windows/WindowsText.h"

namespace meridante {
namespace {

// The system's own words for an error, in the system's language, without the line end.
std::string reasonOf(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = length > 0 ? std::wstring(text, length) : std::wstring();
  ::LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' ')) {
    reason.pop_back();
  }
  if (reason.empty()) return "erro " + std::to_string(error);
  return utf8Of(reason);
}

// Windows text: a line ends with CR LF.
std::string withWindowsLineEnds(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (char c : utf8) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

}  // namespace

// The arguments as characters: the program's argv holds them in the system's ANSI code page, which
// has no room for most characters.
std::vector<std::string> programArguments(int, char**) { return commandLineArguments(::GetCommandLineW()); }

// The console is written in characters, which it shows whatever its code page; a file or a pipe
// gets UTF-8. --charset has no effect on Windows.
std::optional<std::string> writeMessage(MessageStream stream, std::string_view utf8, const ProgramOptions&) {
  const HANDLE handle = ::GetStdHandle(stream == MessageStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return reasonOf(ERROR_INVALID_HANDLE);
  const std::string text = withWindowsLineEnds(utf8);
  DWORD mode = 0;
  bool written = false;
  if (::GetConsoleMode(handle, &mode)) {
    const std::wstring characters = wideOf(text);
    written = writeWhole(std::wstring_view(characters), [handle](const wchar_t* data, DWORD count, DWORD* done) {
      return ::WriteConsoleW(handle, data, count, done, nullptr) != FALSE;
    });
  } else {
    written = writeAll(handle, text);
  }
  if (written) return std::nullopt;
  return reasonOf(::GetLastError());
}

}  // namespace meridante
