// Choice keys: reading one of a screen's keys from the transitions table.
#pragma once

#include <span>

#include "pages/ScreenId.h"

namespace meridante {

class TextConsole;

// Reads keys until one of the screen's choice keys (or its lower case) comes, clears the
// screen and returns where that key leads.
ScreenId chooseAndClear(TextConsole& console, ScreenId from);

struct Page;

// A lesson of one or more pages: each page but the last until the space bar, then the last one
// until one of the screen's choice keys.
ScreenId showPagesThenChoose(TextConsole& console, std::span<const Page> pages, ScreenId from);

}  // namespace meridante
