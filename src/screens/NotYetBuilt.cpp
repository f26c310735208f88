// Screens whose pages are still being written: each leads straight back to the menu.
#include "screens/AcTheory.h"
#include "screens/CreditsScreen.h"
#include "screens/DcTheory.h"
#include "screens/FreewareNotice.h"
#include "screens/IntroScreen.h"
#include "screens/TitleSequence.h"

#include "console/TextConsole.h"

namespace meridante {

ScreenId TitleSequence::run() {
  console_.clearScreen();
  return ScreenId::Menu;
}
ScreenId IntroScreen::run() {
  console_.clearScreen();
  return ScreenId::Menu;
}
ScreenId DcTheory::run() {
  console_.clearScreen();
  return ScreenId::Menu;
}
ScreenId AcTheory::run() {
  console_.clearScreen();
  return ScreenId::Menu;
}
ScreenId CreditsScreen::run() {
  console_.clearScreen();
  return ScreenId::Menu;
}
ScreenId FreewareNotice::run() {
  console_.clearScreen();
  return ScreenId::Menu;
}

}  // namespace meridante
