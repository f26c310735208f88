// The opening: the maker's banner for two seconds by the clock, then the title banner until the space bar.
#pragma once

#include "pages/Screen.h"

namespace meridante {

class TextConsole;

class TitleSequence : public Screen {
 public:
  explicit TitleSequence(TextConsole& console) : console_(console) {}
  ScreenId run() override;

 private:
  TextConsole& console_;
};

}  // namespace meridante
