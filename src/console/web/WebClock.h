// The browser's local time of day as the console's clock.
#pragma once

#include "console/Platform.h"

namespace meridante {

// Read twice within one hundredth of a second, it gives the browser control until the next.
class WebClock final : public Clock {
 public:
  TimeOfDay now() override;

 private:
  TimeOfDay last_{-1, 0, 0, 0};
};

}  // namespace meridante
