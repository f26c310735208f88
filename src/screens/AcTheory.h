// The two-page lesson on alternating voltage.
#pragma once

#include "pages/Screen.h"

namespace meridante {

class TextConsole;

class AcTheory : public Screen {
 public:
  explicit AcTheory(TextConsole& console) : console_(console) {}
  ScreenId run() override;

 private:
  TextConsole& console_;
};

}  // namespace meridante
