// Start-up: the command line, the terminal check, the console on the terminal and the lesson.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "console/NoCommandInterpreter.h"
#include "console/ProgramExit.h"
#include "console/terminal/TerminalSession.h"
#include "console/TextConsole.h"
#include "screens/Navigator.h"

namespace {

constexpr int kExitUsage = 2;

// The lesson on the session's platform; without a shell, the no-interpreter platform
// takes the interpreter's place.
int runLesson(meridante::TerminalSession& session, bool noShell) {
  using namespace meridante;
  std::optional<NoCommandInterpreter> shellFree;
  if (noShell) shellFree.emplace(session.platform());
  TextConsole console{shellFree ? shellFree->platform() : session.platform()};
  try {
    Navigator(console).run();
  } catch (const ProgramExit& end) {
    return end.status;
  } catch (const std::exception& failure) {
    session.release();
    std::fprintf(stderr, "meridante: erro interno: %s\n", failure.what());
    return kExitFatal;
  }
}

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
  return runLesson(*std::get<std::unique_ptr<TerminalSession>>(session), noShell);
}
