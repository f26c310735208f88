// Text between the program's UTF-8 and the UTF-16 of the Windows functions, converted and split by the system.
#include "console/windows/WindowsText.h"

// clang-format off: shellapi.h needs the types of windows.h first.
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace meridante {

std::wstring wideOf(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string utf8Of(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::vector<std::string> commandLineArguments(const wchar_t* commandLine) {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(commandLine, &count);
  if (arguments == nullptr) return {};
  std::vector<std::string> utf8;
  for (int i = 1; i < count; ++i) utf8.push_back(utf8Of(arguments[i]));
  ::LocalFree(arguments);
  return utf8;
}

}  // namespace meridante
