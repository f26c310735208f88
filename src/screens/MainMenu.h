// The main menu, the hub: ten items, one key each.
#pragma once

#include "pages/Screen.h"

namespace meridante {

class TextConsole;

class MainMenu : public Screen {
 public:
  explicit MainMenu(TextConsole& console) : console_(console) {}
  ScreenId run() override;

 private:
  TextConsole& console_;
};

}  // namespace meridante
