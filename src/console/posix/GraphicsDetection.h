// The start-up detection of how the terminal can show the picture.
#pragma once

#include <optional>

#include "console/terminal/GraphicsDecision.h"
#include "console/posix/PosixTerminal.h"

namespace meridante {

// Asks the terminal once (graphicsQueries), reads the answers until the device attributes
// arrive or the query timeout passes, and decides. Keys typed meanwhile stay queued.
GraphicsSetup detectGraphics(PosixTerminal& terminal, std::optional<PictureProtocol> forced, bool inTmux);

}  // namespace meridante
