// The system's clocks: monotonic milliseconds for waits and deadlines, and the time of day in hundredths.
#pragma once

#include <cstdint>

#include "console/Platform.h"

namespace meridante {

// For waits and deadlines; async-signal-safe.
std::int64_t monotonicMs();

// The time of day from the system's real-time clock, in hundredths of a second.
class PosixClock final : public Clock {
 public:
  // The local time of day. A second reading within the same hundredth sleeps until the next one,
  // so that a loop on the clock waits in the kernel; keys typed meanwhile stay queued.
  TimeOfDay now() override;

 private:
  std::int64_t lastTick_ = -1;  // hundredths since the epoch of the last reading
};

}  // namespace meridante
