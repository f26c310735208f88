// Start-up: the command line, the terminal check, the console on the terminal and the lesson.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "console/ProgramExit.h"
#include "console/TextConsole.h"
#include "console/posix/PosixClock.h"
#include "console/posix/PosixCommandInterpreter.h"
#include "console/posix/PosixTerminal.h"
#include "console/posix/TerminalCheck.h"
#include "screens/Navigator.h"

namespace {

constexpr int kExitUsage = 2;

std::optional<std::string_view> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

int runLesson(const meridante::ProgramOptions& options) {
  using namespace meridante;
  const ColorMode colors = options.colors.value_or(
      chooseColorMode(environmentValue("TERM"), environmentValue("COLORTERM"), environmentValue("NO_COLOR")));
  PosixTerminal terminal(STDIN_FILENO, STDOUT_FILENO, colors);
  PosixClock clock;
  PosixCommandInterpreter interpreter(terminal);
  TextConsole console{Platform{terminal, terminal, clock, interpreter}};
  try {
    Navigator(console).run();
  } catch (const ProgramExit& end) {
    return end.status;
  } catch (const std::exception& failure) {
    terminal.release();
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
  if (const auto refusal = terminalRefusal(::isatty(STDIN_FILENO) != 0, ::isatty(STDOUT_FILENO) != 0,
                                           environmentValue("TERM"))) {
    std::fprintf(stderr, "meridante: %s\n", refusal->c_str());
    return kExitUsage;
  }
  return runLesson(commandLine.options);
}
