// The command line: how the program is shown (colors, picture, blinking), whether it may run a shell, help, version.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/terminal/ProgramOptions.h"

namespace meridante {

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  ProgramOptions options;
  bool noShell = false;  // --no-shell: no command interpreter is ever started
  std::string error;     // for Action::Error: what was wrong, one line
};

// Reads the arguments after the program name. Options take their value as "--colors=16" or as
// the next argument, "--colors 16"; "--" ends the options. The program takes no operands.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// Whether the lesson runs without a command interpreter: --no-shell was given, or the
// environment's MERIDANTE_NO_SHELL is set to anything but empty or "0", so that a lab can set it
// for every user.
bool shellDisabled(const CommandLine& commandLine, std::optional<std::string_view> noShellVariable);

// The systems whose programs differ in what --help says of them.
enum class HostSystem { Posix, Windows };
// The system this program was built for.
HostSystem hostSystem();

// The text of --help for the program of a system, in lines that fit 80 columns.
std::string helpText(HostSystem system = hostSystem());
std::string versionText();

}  // namespace meridante
