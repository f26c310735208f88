// The interpreter's argument vector for a console command line.
#include "console/posix/InterpreterCommand.h"

#include <algorithm>
#include <array>
#include <utility>

namespace meridante {
namespace {

// Builds the argument vector for a command line: the shell comes first, then "-c" and the command,
// which is looked up in a small translation table on the way.
constexpr std::string_view kDefaultInterpreter = "/bin/sh";
constexpr std::string_view kClearScreen = "cls";

// Console commands and the POSIX commands that do the same. The console's clear erases the screen
// alone: "-x" keeps the terminal's scrollback, which a plain clear erases too.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kTranslations = {{
    {kClearScreen, "clear -x"},
}};

}  // namespace

std::vector<std::string> interpreterArguments(std::optional<std::string_view> shellVariable,
                                              std::string_view commandLine) {
  const std::string_view shell = shellVariable && !shellVariable->empty() ? *shellVariable : kDefaultInterpreter;
  if (commandLine.empty()) return {std::string(shell)};
  const auto known = std::find_if(kTranslations.begin(), kTranslations.end(),
                                  [&](const auto& entry) { return entry.first == commandLine; });
  const std::string_view command = known != kTranslations.end() ? known->second : commandLine;
  return {std::string(shell), "-c", std::string(command)};
}

bool clearsScreen(std::string_view commandLine) { return commandLine == kClearScreen; }

}  // namespace meridante
