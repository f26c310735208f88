// The command line that starts the Windows command interpreter; plain strings, so that it is tested on every system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace meridante {

// The interpreter is the program that COMSPEC names, or, when COMSPEC is unset or empty, cmd.exe
// of the system folder (GetSystemDirectoryW's), never one found on a search path that starts with
// the program's own folder and the current one; none when the system folder is not known. Its
// path is quoted, so that a path with spaces stays one word. An empty command line runs it
// interactively; any other runs that one command with "/c" and returns ("cls" clears the console
// and homes the cursor). The command line is ASCII, as the program's own commands are.
std::optional<std::wstring> windowsInterpreterCommand(std::optional<std::wstring_view> comspec,
                                                      std::optional<std::wstring_view> systemFolder,
                                                      std::string_view commandLine);

}  // namespace meridante
