// The command line: how the program is shown (colours, graphics protocol, blinking), --help and --version.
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
  std::string error;  // for Action::Error: what was wrong, one line
};

// Reads the arguments after the program name. Options take their value as "--colors=16" or as
// the next argument, "--colors 16"; "--" ends the options. The program takes no operands.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

std::string helpText();
std::string versionText();

}  // namespace meridante
