// Asking the terminal at start what it can show, and the window's size in pixels.
#pragma once

#include <string_view>

#include "console/backend/Backend.h"
#include "console/terminal/GraphicsDecision.h"

namespace meridante {

// Sends the start-up queries (startupQueries) once and reads the answers until the device
// attributes arrive or the query timeout passes; nothing is sent for no queries. Keys typed
// meanwhile stay queued.
TerminalAnswers askTerminal(Backend& terminal, std::string_view queries);

// The terminal's size in cells and pixels (pixels 0 where it does not tell).
WindowSize windowSizeOf(int fd);

}  // namespace meridante
