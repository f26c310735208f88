// The shell escape.
#include "screens/ShellEscape.h"

#include "console/TextConsole.h"
#include "pages/Page.h"

namespace meridante {

ScreenId ShellEscape::run() {
  console_.clearScreen();
  console_.runCommandInterpreter("cls");
  console_.setColor(foregroundOf(kShellMessage), kPageBackground);
  console_.printText("<< EXIT VOLTA AO PROGRAMA >>", true);
  console_.runCommandInterpreter("");
  console_.setColor(foregroundOf(kBody), kPageBackground);
  console_.clearScreen();
  return ScreenId::Menu;
}

}  // namespace meridante
