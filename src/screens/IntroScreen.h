// The introduction page, leading on to either theory lesson or back to the menu.
#pragma once

#include "pages/Screen.h"

namespace meridante {

class TextConsole;

class IntroScreen : public Screen {
 public:
  explicit IntroScreen(TextConsole& console) : console_(console) {}
  ScreenId run() override;

 private:
  TextConsole& console_;
};

}  // namespace meridante
