// The shape of every screen: one operation that draws its pages, waits for what ends
// it and names the next screen.
#pragma once

#include "pages/ScreenId.h"

namespace meridante {

class Screen {
 public:
  virtual ~Screen() = default;
  virtual ScreenId run() = 0;
};

}  // namespace meridante
