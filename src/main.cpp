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
#include "console/terminal/Charset.h"
#include "console/terminal/TerminalSession.h"

namespace {

constexpr int kExitUsage = 2;

// Writes the text of --help or --version; a write that fails (a full disk) is reported, in the
// terminal's character set as `encode` gives it, with the exit status of a usage error.
template <typename Encode>
int print(const std::string& text, const std::string& what, const Encode& encode) {
  errno = 0;
  if (std::fputs(text.c_str(), stdout) != EOF && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  const std::string reason = error != 0 ? std::strerror(error) : "erro de escrita";
  std::fputs(encode("meridante: não foi possível escrever " + what + ": " + reason + "\n").c_str(), stderr);
  return kExitUsage;
}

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
      return print(message(helpText()), "a ajuda", message);
    case CommandLine::Action::Version:
      return print(message(versionText()), "a versão", message);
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
