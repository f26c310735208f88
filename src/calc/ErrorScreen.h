// The one error page: a zero divisor or too many cycles.
#pragma once

#include "pages/Screen.h"

namespace meridante {

class TextConsole;

class ErrorScreen : public Screen {
 public:
  explicit ErrorScreen(TextConsole& console) : console_(console) {}
  ScreenId run() override;

 private:
  TextConsole& console_;
};

}  // namespace meridante
