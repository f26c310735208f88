// The command line that starts the Windows command interpreter, from COMSPEC and the command.
#include "console/windows/WindowsInterpreterCommand.h"

namespace meridante {

std::wstring windowsInterpreterCommand(std::optional<std::wstring_view> comspec, std::string_view commandLine) {
  const std::wstring_view program = comspec && !comspec->empty() ? *comspec : std::wstring_view(L"cmd.exe");
  std::wstring line;
  if (program.front() == L'"') {
    line = program;
  } else {
    line = L"\"";
    line += program;
    line += L"\"";
  }
  if (!commandLine.empty()) {
    line += L" /c ";
    for (char c : commandLine) line += static_cast<wchar_t>(static_cast<unsigned char>(c));
  }
  return line;
}

}  // namespace meridante
