// Start-up: the command line, the terminal check, the console on the terminal and the lesson.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "Lesson.h"
#include "console/NoCommandInterpreter.h"
#include "console/terminal/TerminalSession.h"

namespace {

constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  using namespace meridante;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const CommandLine commandLine = parseCommandLine(arguments);
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      std::fputs(helpText().c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : kExitUsage;
    case CommandLine::Action::Version:
      std::fputs(versionText().c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : kExitUsage;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "meridante: %s\nUse 'meridante --help' para ver as opções.\n", commandLine.error.c_str());
      return kExitUsage;
    case CommandLine::Action::Run:
      break;
  }
  auto session = openTerminalSession(commandLine.options);
  if (const auto* refusal = std::get_if<std::string>(&session)) {
    std::fprintf(stderr, "meridante: %s\n", refusal->c_str());
    return kExitUsage;
  }
  const char* noShellVariable = std::getenv("MERIDANTE_NO_SHELL");
  const bool noShell =
      shellDisabled(commandLine, noShellVariable ? std::optional<std::string_view>(noShellVariable) : std::nullopt);
  TerminalSession& terminal = *std::get<std::unique_ptr<TerminalSession>>(session);
  // Without a shell, the no-interpreter platform takes the interpreter's place.
  std::optional<NoCommandInterpreter> shellFree;
  if (noShell) shellFree.emplace(terminal.platform());
  return runLesson(shellFree ? shellFree->platform() : terminal.platform(), [&] { terminal.release(); });
}
