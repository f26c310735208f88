// The shell escape.
#include "console/TextConsole.h"
#include "pages/Page.h"
#include "screens/Screens.h"

namespace meridante {

// Hands the screen to the command interpreter, then returns to the menu. The cls runs before the
// message is printed, as it would wipe it afterwards, and the page colors are set before the last
// clear so that it erases in them.
ScreenId runShellEscape(TextConsole& console) {
  console.clearScreen();
  console.runCommandInterpreter("cls");
  console.setColor(foregroundOf(kShellMessage), kPageBackground);
  console.printText("<< EXIT VOLTA AO PROGRAMA >>", true);
  console.runCommandInterpreter("");
  console.setColor(foregroundOf(kBody), kPageBackground);
  console.clearScreen();
  return ScreenId::Menu;
}

}  // namespace meridante
