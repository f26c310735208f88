// The shell escape.
#include "screens/ShellEscape.h"

#include "console/TextConsole.h"
#include "pages/Page.h"

namespace meridante {

ScreenId ShellEscape::run() {
  console_.clearScreen();
  console_.runCommandInterpreter("cls");
  console_.setColor(27, kPageBackground);
  console_.printText("<< EXIT VOLTA AO PROGRAMA >>", true);
  console_.runCommandInterpreter("");
  console_.setColor(7, kPageBackground);
  console_.clearScreen();
  return ScreenId::Menu;
}

}  // namespace meridante
