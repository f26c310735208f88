// Every state's screen, found by the state.
#pragma once

#include "pages/ScreenId.h"

namespace meridante {

class TextConsole;

// A screen draws its pages, waits for what ends it and returns the next state.
using Screen = ScreenId(TextConsole& console);

// The screen of a state other than the exit.
Screen* screenFor(ScreenId id);

}  // namespace meridante
