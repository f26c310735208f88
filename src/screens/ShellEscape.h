// The shell escape: the command interpreter below a blinking message, then back to the menu.
#pragma once

#include "pages/Screen.h"

namespace meridante {

class TextConsole;

class ShellEscape : public Screen {
 public:
  explicit ShellEscape(TextConsole& console) : console_(console) {}
  ScreenId run() override;

 private:
  TextConsole& console_;
};

}  // namespace meridante
