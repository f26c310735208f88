// The session on the POSIX controlling terminal: the terminal checked, then its display, keyboard, clock and interpreter.
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "console/ProgramExit.h"
#include "console/terminal/TerminalSession.h"
#include "console/terminal/BraillePictureLayer.h"
#include "console/posix/GraphicsDetection.h"
#include "console/terminal/KittyPictureLayer.h"
#include "console/posix/PosixClock.h"
#include "console/posix/PosixCommandInterpreter.h"
#include "console/posix/PosixTerminal.h"
#include "console/terminal/SixelPictureLayer.h"
#include "console/posix/TerminalCheck.h"

namespace meridante {
namespace {

std::optional<std::string_view> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

// The protocol that --graphics forces, by GraphicsChoice; none for auto, which asks the terminal.
constexpr std::array<std::optional<PictureProtocol>, 4> kForcedProtocol = {
    std::nullopt, PictureProtocol::Kitty, PictureProtocol::Sixel, PictureProtocol::Braille};
static_assert(static_cast<int>(GraphicsChoice::Auto) == 0 && static_cast<int>(GraphicsChoice::Kitty) == 1 &&
              static_cast<int>(GraphicsChoice::Sixel) == 2 && static_cast<int>(GraphicsChoice::Braille) == 3);

std::unique_ptr<PictureLayer> makePictureLayer(const GraphicsSetup& setup) {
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

class PosixTerminalSession final : public TerminalSession {
 public:
  PosixTerminalSession(ColorMode colors, GraphicsChoice graphics)
      : terminal_(STDIN_FILENO, STDOUT_FILENO, colors), interpreter_(terminal_) {
    GraphicsSetup setup;
    try {
      setup = detectGraphics(terminal_, kForcedProtocol[static_cast<std::size_t>(graphics)], insideTmux());
    } catch (const ProgramExit&) {
      // The terminal went away while it was asked: the first present finds it gone and ends the
      // program the same way, inside the lesson's handling of its end.
    }
    picture_ = makePictureLayer(setup);
    terminal_.setPictureLayer(picture_.get());
  }

  Platform platform() override { return Platform{terminal_, terminal_, clock_, interpreter_}; }
  void release() override { terminal_.release(); }

 private:
  // Declared first, so that it outlives the terminal that draws with it.
  std::unique_ptr<PictureLayer> picture_;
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
