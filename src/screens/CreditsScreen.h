// The credits page.
#pragma once

#include "pages/Screen.h"

namespace meridante {

class TextConsole;

class CreditsScreen : public Screen {
 public:
  explicit CreditsScreen(TextConsole& console) : console_(console) {}
  ScreenId run() override;

 private:
  // Held by reference, so the console must outlive this screen, which does not own it.
  TextConsole& console_;
};

}  // namespace meridante
