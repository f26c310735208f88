// The command line that starts the Windows command interpreter, from COMSPEC or the system folder, and the command.
#include "console/windows/WindowsInterpreterCommand.h"

namespace meridante {
namespace {

std::optional<std::wstring> interpreterPath(std::optional<std::wstring_view> comspec,
                                            std::optional<std::wstring_view> systemFolder) {
  if (comspec && !comspec->empty()) return std::wstring(*comspec);
  if (!systemFolder || systemFolder->empty()) return std::nullopt;
  std::wstring path(*systemFolder);
  // "C:\Windows\System32" gets a backslash before the file name; a folder that already ends in one
  // gets no second.
  if (path.back() != L'\\') path += L'\\';
  return path + L"cmd.exe";
}

}  // namespace

std::optional<std::wstring> windowsInterpreterCommand(std::optional<std::wstring_view> comspec,
                                                      std::optional<std::wstring_view> systemFolder,
                                                      std::string_view commandLine) {
  const std::optional<std::wstring> program = interpreterPath(comspec, systemFolder);
  if (!program) return std::nullopt;
  std::wstring line;
  // A COMSPEC that begins with a quote is taken as it stands. front() is valid because
  // interpreterPath gives no empty path.
  if (program->front() == L'"') {
    line = *program;
  } else {
    line = L"\"" + *program + L"\"";
  }
  if (!commandLine.empty()) {
    line += L" /c ";
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended where char is
    // signed: 0xE9 becomes 0x00E9, not 0xFFE9.
    for (char c : commandLine) line += static_cast<wchar_t>(static_cast<unsigned char>(c));
  }
  return line;
}

}  // namespace meridante
