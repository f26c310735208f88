// The two-page lesson on direct voltage.
#pragma once

#include "pages/Screen.h"

namespace meridante {

class TextConsole;

class DcTheory : public Screen {
 public:
  explicit DcTheory(TextConsole& console) : console_(console) {}
  ScreenId run() override;

 private:
  TextConsole& console_;
};

}  // namespace meridante
