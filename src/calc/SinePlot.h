// The sine plot: sin(N x) over one 2 pi window in the graphics mode, for each typed N.
#pragma once

#include "pages/Screen.h"

namespace meridante {

class TextConsole;

class SinePlot : public Screen {
 public:
  explicit SinePlot(TextConsole& console) : console_(console) {}
  ScreenId run() override;

 private:
  TextConsole& console_;
};

}  // namespace meridante
