// Running COMSPEC, or the system folder's cmd.exe, as a child process in the program's console.
#include "console/windows/WindowsCommandInterpreter.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "console/windows/WindowsInterpreterCommand.h"

namespace meridante {
namespace {

// The first call gives the size with the terminating null, the second the length without it: a
// value of 4 characters gives 5, then 4. A length of size or more means that the value grew
// between the calls. A variable set to nothing gives 1, then 0, and so counts as unset.
std::optional<std::wstring> environmentValue(const wchar_t* name) {
  const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  value.resize(length);
  return value;
}

// The folder of the system's own programs (System32).
std::optional<std::wstring> systemFolder() {
  const UINT size = ::GetSystemDirectoryW(nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring folder(size, L'\0');
  const UINT length = ::GetSystemDirectoryW(folder.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  folder.resize(length);
  return folder;
}

InterpreterOutcome::Status failureOf(DWORD error) {
  return error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY ? InterpreterOutcome::Status::OutOfMemory
                                                                         : InterpreterOutcome::Status::CannotStart;
}

}  // namespace

InterpreterOutcome WindowsCommandInterpreter::run(std::string_view commandLine, int cursorRow, int cursorColumn) {
  const std::optional<std::wstring> comspec = environmentValue(L"COMSPEC");
  // The system folder is asked for only when COMSPEC gives no program.
  const std::optional<std::wstring> folder = comspec && !comspec->empty() ? std::nullopt : systemFolder();
  const std::optional<std::wstring> line =
      windowsInterpreterCommand(comspec ? std::optional<std::wstring_view>(*comspec) : std::nullopt,
                                folder ? std::optional<std::wstring_view>(*folder) : std::nullopt, commandLine);
  // This return comes before handOver, so the console is untouched and the cursor stays where the
  // caller had it.
  if (!line) return InterpreterOutcome{InterpreterOutcome::Status::CannotStart, cursorRow, cursorColumn};
  // CreateProcessW may write into the command line it is given.
  std::vector<wchar_t> writable(line->begin(), line->end());
  // The copy leaves out the string's terminating null, which CreateProcessW needs to find the end.
  writable.push_back(L'\0');

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // From here on takeBack must follow, whether or not the child starts.
  console_.handOver(cursorRow, cursorColumn);
  // With no application name given, the program is the first word of the command line, which is
  // why its quotes matter.
  const BOOL started = ::CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &process);
  InterpreterOutcome outcome;
  if (started) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  } else {
    // The error is read before takeBack, whose own system calls could replace it.
    outcome.status = failureOf(::GetLastError());
  }
  const CursorPosition cursor = console_.takeBack().value_or(CursorPosition{});
  outcome.cursorRow = cursor.row;
  outcome.cursorColumn = cursor.column;
  return outcome;
}

}  // namespace meridante
