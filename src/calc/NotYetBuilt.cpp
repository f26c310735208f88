// The sine plot is still being written: it leads straight back to the menu.
#include "calc/SinePlot.h"

#include "console/TextConsole.h"

namespace meridante {

ScreenId SinePlot::run() {
  console_.clearScreen();
  return ScreenId::Menu;
}

}  // namespace meridante
