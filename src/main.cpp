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
#include "console/terminal/Charset.h"
#include "console/terminal/TerminalSession.h"

namespace {

constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  using namespace meridante;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const CommandLine commandLine = parseCommandLine(arguments);
  // Every message in the terminal's character set: the one the options name, else the locale's.
  ProgramOptions options = commandLine.options;
  if (!options.charset) options.charset = systemCharset();
  auto message = [&](std::string_view utf8) { return encodeText(utf8, *options.charset); };
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      std::fputs(message(helpText()).c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : kExitUsage;
    case CommandLine::Action::Version:
      std::fputs(message(versionText()).c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : kExitUsage;
    case CommandLine::Action::Error:
      std::fputs(message("meridante: " + commandLine.error + "\nUse 'meridante --help' para ver as opções.\n").c_str(),
                 stderr);
      return kExitUsage;
    case CommandLine::Action::Run:
      break;
  }
  auto session = openTerminalSession(options);
  if (const auto* refusal = std::get_if<std::string>(&session)) {
    std::fputs(message("meridante: " + *refusal + "\n").c_str(), stderr);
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
