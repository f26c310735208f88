// Writing to a Windows handle, all of the text or a failure.
#pragma once

#include <windows.h>

#include <string_view>

namespace meridante {

// Calls write(data, count, &written) for what is left of text until all of it is written; false
// when a call fails or writes nothing (the console or the pipe is gone, the disk is full), with
// GetLastError telling why.
template <typename Char, typename Write>
bool writeWhole(std::basic_string_view<Char> text, const Write& write) {
  while (!text.empty()) {
    DWORD written = 0;
    if (!write(text.data(), static_cast<DWORD>(text.size()), &written)) return false;
    if (written == 0) {
      ::SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}

// All of bytes through WriteFile.
inline bool writeAll(HANDLE handle, std::string_view bytes) {
  return writeWhole(bytes, [handle](const char* data, DWORD count, DWORD* written) {
    return ::WriteFile(handle, data, count, written, nullptr) != FALSE;
  });
}

}  // namespace meridante
