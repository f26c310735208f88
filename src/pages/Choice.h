// Choice keys: reading one of a screen's keys from the transitions table.
#pragma once

#include "pages/ScreenId.h"

namespace meridante {

class TextConsole;

// Reads keys until one of the screen's choice keys (or its lower case) comes, clears the
// screen and returns where that key leads.
ScreenId chooseAndClear(TextConsole& console, ScreenId from);

}  // namespace meridante
