// Asking the terminal at start what it can show, and the window's size in pixels.
#pragma once

#include <string_view>
#include <vector>

#include "console/backend/BackendPort.h"
#include "console/posix/TerminalInputPort.h"
#include "console/terminal/GraphicsDecision.h"

namespace meridante {

// Sends the start-up queries (startupQueries) once and collects every report until the device
// attributes arrive or the query timeout passes: the answers to the questions sent before the
// start sequence too, which come before them. With no queries, the device attributes alone are
// asked, to tell when those answers are in. Keys typed meanwhile stay queued in the core.
std::vector<TerminalReport> askTerminal(TerminalInputPort& terminal, PortWaits& core, std::string_view queries);

// The terminal's size in cells and pixels (pixels 0 where it does not tell).
WindowSize windowSizeOf(int fd);

}  // namespace meridante
