// The program's options: how the screen is shown on the terminal. Set from the command line, read by the backends.
#pragma once

#include <optional>

#include "console/terminal/Blinking.h"
#include "console/terminal/Charset.h"
#include "console/terminal/ColorMode.h"
#include "console/terminal/PictureProtocols.h"

namespace meridante {

struct ProgramOptions {
  std::optional<ColorMode> colors;  // none: chosen from TERM, COLORTERM and NO_COLOR
  std::optional<PictureProtocol> graphics;  // none: asked of the terminal
  std::optional<Charset> charset;           // none: the locale's
  // Terminal: SGR 5, as the terminal shows it; Program: drawn by the program, for terminals that
  // ignore SGR 5; Off: blinking cells shown steady.
  BlinkStyle blink = BlinkStyle::Terminal;
};

}  // namespace meridante
