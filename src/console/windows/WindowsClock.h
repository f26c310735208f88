// The time of day from the Windows local clock, in hundredths of a second.
#pragma once

#include "console/Platform.h"

namespace meridante {

class WindowsClock final : public Clock {
 public:
  // The local time of day. A second reading within the same hundredth sleeps until the next
  // one, so that a loop on the clock waits in the system instead of spinning.
  TimeOfDay now() override;

 private:
  int lastTick_ = -1;  // hundredths since midnight of the last reading
};

}  // namespace meridante
