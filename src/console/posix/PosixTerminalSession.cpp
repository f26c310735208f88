// The session on the POSIX controlling terminal: the terminal checked, then its display, keyboard, clock and interpreter.
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "console/ProgramExit.h"
#include "console/posix/GraphicsDetection.h"
#include "console/posix/PosixClock.h"
#include "console/posix/PosixCommandInterpreter.h"
#include "console/posix/PosixTerminal.h"
#include "console/posix/TerminalCheck.h"
#include "console/terminal/GraphicsDecision.h"
#include "console/terminal/PictureLayerFactory.h"
#include "console/terminal/TerminalSession.h"

namespace meridante {
namespace {

std::optional<std::string_view> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

bool insideTmux() {
  const auto tmux = environmentValue("TMUX");
  return tmux && !tmux->empty();
}

class PosixTerminalSession final : public TerminalSession {
 public:
  PosixTerminalSession(ColorMode colors, GraphicsChoice graphics)
      : terminal_(STDIN_FILENO, STDOUT_FILENO, colors), interpreter_(terminal_) {
    GraphicsSetup setup;
    try {
      setup = detectGraphics(terminal_, forcedProtocol(graphics), insideTmux());
    } catch (const ProgramExit&) {
      // The terminal went away while it was asked: the first present finds it gone and ends the
      // program the same way, inside the lesson's handling of its end.
    }
    terminal_.setPictureLayer(makePictureLayer(setup));
  }

  Platform platform() override { return Platform{terminal_, terminal_, clock_, interpreter_}; }
  void release() override { terminal_.release(); }

 private:
  PosixTerminal terminal_;
  PosixClock clock_;
  PosixCommandInterpreter interpreter_;
};

}  // namespace

std::variant<std::unique_ptr<TerminalSession>, std::string> openTerminalSession(const ProgramOptions& options) {
  if (auto refusal = terminalRefusal(::isatty(STDIN_FILENO) != 0, ::isatty(STDOUT_FILENO) != 0,
                                     environmentValue("TERM"))) {
    return std::move(*refusal);
  }
  const ColorMode colors = options.colors.value_or(
      chooseColorMode(environmentValue("TERM"), environmentValue("COLORTERM"), environmentValue("NO_COLOR")));
  return std::make_unique<PosixTerminalSession>(colors, options.graphics);
}

}  // namespace meridante
