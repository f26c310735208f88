// The navigation state machine: runs the current screen and moves to the one it names, until the exit.
#pragma once

#include <functional>
#include <utility>

#include "console/TextConsole.h"
#include "pages/ScreenId.h"

namespace meridante {

class Navigator {
 public:
  // onScreen, when given, learns each screen as it starts (a page that offers the screen's keys).
  explicit Navigator(TextConsole& console, std::function<void(ScreenId)> onScreen = {})
      : console_(console), onScreen_(std::move(onScreen)) {}
  // Runs the lesson from the title to the exit; ends by throwing ProgramExit.
  [[noreturn]] void run();

 private:
  TextConsole& console_;
  std::function<void(ScreenId)> onScreen_;
  ScreenId current_ = ScreenId::Title;
};

}  // namespace meridante
