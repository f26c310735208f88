// The navigation state machine: holds the current screen, runs it, and moves to the
// screen that it names, until the exit.
#pragma once

#include "console/TextConsole.h"
#include "pages/ScreenId.h"

namespace meridante {

class Navigator {
 public:
  explicit Navigator(TextConsole& console) : console_(console) {}
  // Runs the lesson from the title to the exit; ends by throwing ProgramExit.
  [[noreturn]] void run();

 private:
  TextConsole& console_;
  ScreenId current_ = ScreenId::Title;
};

}  // namespace meridante
