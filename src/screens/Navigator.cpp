// The navigation loop: start-up, running each state's screen, and the exit steps.
#include "screens/Navigator.h"

#include "screens/ScreenTable.h"

namespace meridante {

void Navigator::run() {
  console_.setScreenMode(kTextMode);
  current_ = ScreenId::Title;
  for (;;) {
    if (onScreen_) onScreen_(current_);
    if (current_ == ScreenId::Exit) {
      console_.clearScreen();
      console_.runCommandInterpreter("cls");
      console_.endProgram();
    }
    if (current_ == ScreenId::Menu || current_ == ScreenId::Error) console_.setScreenMode(kTextMode);
    current_ = screenFor(current_)(console_);
  }
}

}  // namespace meridante
