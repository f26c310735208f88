// Start-up: the command line, the terminal check, the console on the terminal and the lesson.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Writes the text of --help or --version; a write that fails (a full disk) is
// reported, with the exit status of a usage error.
int print(const std::string& text, const char* what) {
  errno = 0;
  if (std::fputs(text.c_str(), stdout) != EOF && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  std::fprintf(stderr, "meridante: não foi possível escrever %s: %s\n", what,
               error != 0 ? std::strerror(error) : "erro de escrita");
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace meridante;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const CommandLine commandLine = parseCommandLine(arguments);
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      return print(helpText(), "a ajuda");
    case CommandLine::Action::Version:
      return print(versionText(), "a versão");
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
