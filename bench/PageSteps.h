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

// Every text page of the lesson entered from the menu and left for it again, each step one key
// (the calculators' entries key by key). The sine plot is left out: ncurses has no picture to
// draw it with.
inline constexpr PageStep kPageSteps[] = {
    {"menu -> introduction", "i"},
    {"introduction -> menu", "p"},
    {"menu -> direct voltage 1", "c"},
    {"direct voltage 1 -> 2 (space)", " "},
    {"direct voltage 2 -> menu", "p"},
    {"menu -> alternating voltage 1", "a"},
    {"alternating voltage 1 -> 2 (space)", " "},
    {"alternating voltage 2 -> menu", "p"},
    {"menu -> frequency calculator", "f"},
    {"a digit typed", "4"},
    {"Enter: the frequency", "\r"},
    {"frequency -> menu", "p"},
    {"menu -> period calculator", "p"},
    {"0 typed", "0"},
    {"Enter: the error page", "\r"},
    {"error page -> menu (space)", " "},
    {"menu -> credits", "t"},
    {"credits -> menu (space)", " "},
    {"menu -> notice", "o"},
    {"notice -> menu (space)", " "},
};

// The screen the lesson waits on at the menu, then after each step's keys: the lesson run on an
// in-memory platform, the title passed with a space as the program's users do.
std::vector<ScreenState> pagesOfSteps();

}  // namespace meridante::bench
