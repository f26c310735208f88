// Choice keys: the table of a page's keys and where each leads.
#pragma once

#include <span>

#include "pages/ScreenId.h"

namespace meridante {

class TextConsole;

struct Choice {
  char key;  // a capital letter
  ScreenId next;
};

// Reads keys until one of the table's letters (or its lower case) comes, clears the
// screen and returns where that key leads.
ScreenId chooseAndClear(TextConsole& console, std::span<const Choice> choices);

}  // namespace meridante
