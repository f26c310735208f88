// The page steps that the program and the ncurses peer are measured on, and each page's screen from the model.
#pragma once

#include <string_view>
#include <vector>

#include "console/ScreenState.h"

namespace meridante::bench {

struct PageStep {
  const char* what;
  std::string_view keys;
};

// Five steps from the menu, each one key that clears the screen and draws another page.
inline constexpr PageStep kPageSteps[] = {
    {"menu -> introduction", "i"},
    {"introduction -> direct voltage 1", "c"},
    {"direct voltage 1 -> 2 (space)", " "},
    {"direct voltage 2 -> menu", "p"},
    {"menu -> credits", "t"},
};

// The screen the lesson waits on at the menu, then after each step's keys: the lesson run on an
// in-memory platform, the title passed with a space as the program's users do.
std::vector<ScreenState> pagesOfSteps();

}  // namespace meridante::bench
