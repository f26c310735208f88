// The freeware notice page.
#pragma once

#include "pages/Screen.h"

namespace meridante {

class TextConsole;

class FreewareNotice : public Screen {
 public:
  explicit FreewareNotice(TextConsole& console) : console_(console) {}
  ScreenId run() override;

 private:
  TextConsole& console_;
};

}  // namespace meridante
