// The screens of the lesson's fixed pages, the error page and the shell escape, one function each.
#pragma once

#include "pages/ScreenId.h"

namespace meridante {

class TextConsole;

// Each draws its pages, waits for what ends it and returns the next state.

// The maker's banner for two seconds by the clock, then the title banner until the space bar.
ScreenId runTitleSequence(TextConsole& console);
// The hub: ten items, one key each.
ScreenId runMainMenu(TextConsole& console);
// The introduction, leading on to either lesson or back to the menu.
ScreenId runIntroScreen(TextConsole& console);
// The two-page lesson on direct voltage, leading on to either calculator.
ScreenId runDcTheory(TextConsole& console);
// The two-page lesson on alternating voltage, leading on to the sine plot.
ScreenId runAcTheory(TextConsole& console);
// The one error page, for a zero divisor and for too many cycles alike; then the menu.
ScreenId runErrorScreen(TextConsole& console);
// The credits page until the space bar; then the menu.
ScreenId runCreditsScreen(TextConsole& console);
// The freeware notice until the space bar; then the menu.
ScreenId runFreewareNotice(TextConsole& console);
// The command interpreter below a blinking message; then the menu.
ScreenId runShellEscape(TextConsole& console);

}  // namespace meridante
