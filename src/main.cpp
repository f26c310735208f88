// Start-up: the command line, the terminal check, the console on the terminal and the lesson.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "console/ProgramExit.h"
#include "console/TextConsole.h"
#include "console/posix/BraillePictureLayer.h"
#include "console/posix/GraphicsDetection.h"
#include "console/posix/KittyPictureLayer.h"
#include "console/posix/PosixClock.h"
#include "console/posix/PosixCommandInterpreter.h"
#include "console/posix/PosixTerminal.h"
#include "console/posix/SixelPictureLayer.h"
#include "console/posix/TerminalCheck.h"
#include "screens/Navigator.h"

namespace {

constexpr int kExitUsage = 2;

std::optional<std::string_view> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

// The protocol that --graphics forces; none for auto, which asks the terminal.
constexpr std::array<std::optional<meridante::PictureProtocol>, 4> kForcedProtocol = {
    std::nullopt, meridante::PictureProtocol::Kitty, meridante::PictureProtocol::Sixel,
    meridante::PictureProtocol::Braille};
static_assert(static_cast<int>(meridante::GraphicsChoice::Auto) == 0 && static_cast<int>(meridante::GraphicsChoice::Kitty) == 1 &&
              static_cast<int>(meridante::GraphicsChoice::Sixel) == 2 && static_cast<int>(meridante::GraphicsChoice::Braille) == 3);

std::unique_ptr<meridante::PictureLayer> makePictureLayer(const meridante::GraphicsSetup& setup) {
  using namespace meridante;
  switch (setup.protocol) {
    case PictureProtocol::Kitty:
      return std::make_unique<KittyPictureLayer>();
    case PictureProtocol::Sixel:
      return std::make_unique<SixelPictureLayer>(setup.cell);
    case PictureProtocol::Braille:
      break;
  }
  return std::make_unique<BraillePictureLayer>();
}

bool insideTmux() {
  const auto tmux = environmentValue("TMUX");
  return tmux && !tmux->empty();
}

int runLesson(const meridante::ProgramOptions& options) {
  using namespace meridante;
  const ColorMode colors = options.colors.value_or(
      chooseColorMode(environmentValue("TERM"), environmentValue("COLORTERM"), environmentValue("NO_COLOR")));
  std::unique_ptr<PictureLayer> picture;
  PosixTerminal terminal(STDIN_FILENO, STDOUT_FILENO, colors);
  PosixClock clock;
  PosixCommandInterpreter interpreter(terminal);
  TextConsole console{Platform{terminal, terminal, clock, interpreter}};
  try {
    const auto forced = kForcedProtocol[static_cast<std::size_t>(options.graphics)];
    picture = makePictureLayer(detectGraphics(terminal, forced, insideTmux()));
    terminal.setPictureLayer(picture.get());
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
