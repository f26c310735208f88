// The sine plot: sin(N x) over one 2 pi window in the graphics mode, for each typed N.
#pragma once

#include "pages/ScreenId.h"

namespace meridante {

class TextConsole;

// Asks for N and draws the curve until N is 0 or less (the menu) or above 99999 (the error
// page); leaves the graphics mode in place for the navigator to end.
ScreenId runSinePlot(TextConsole& console);

}  // namespace meridante
