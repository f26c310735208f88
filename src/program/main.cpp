// Start-up: the command line, the terminal check, the console on the terminal and the lesson.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/NoCommandInterpreter.h"
#include "console/terminal/ProgramText.h"
#include "console/terminal/TerminalSession.h"
#include "program/CommandLine.h"
#include "program/Lesson.h"

namespace {

using meridante::MessageStream;
using meridante::ProgramOptions;

constexpr int kExitUsage = 2;

// Writes the text of --help or --version; a write that fails (a full disk) is reported, with the
// exit status of a usage error.
int print(const std::string& text, const std::string& what, const ProgramOptions& options) {
  const std::optional<std::string> failure = meridante::writeMessage(MessageStream::Output, text, options);
  if (!failure) return 0;
  meridante::writeMessage(MessageStream::Error, "meridante: não foi possível escrever " + what + ": " + *failure + "\n",
                          options);
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace meridante;
  const std::vector<std::string> given = programArguments(argc, argv);
  const std::vector<std::string_view> arguments(given.begin(), given.end());
  const CommandLine commandLine = parseCommandLine(arguments);
  // Every message as the system shows text: in the terminal's character set, or as characters.
  const ProgramOptions& options = commandLine.options;
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      return print(helpText(), "a ajuda", options);
    case CommandLine::Action::Version:
      return print(versionText(), "a versão", options);
    case CommandLine::Action::Error:
      writeMessage(MessageStream::Error,
                   "meridante: " + commandLine.error + "\nUse 'meridante --help' para ver as opções.\n", options);
      return kExitUsage;
    case CommandLine::Action::Run:
      break;
  }
  auto session = openTerminalSession(options);
  if (const auto* refusal = std::get_if<std::string>(&session)) {
    writeMessage(MessageStream::Error, "meridante: " + *refusal + "\n", options);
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
