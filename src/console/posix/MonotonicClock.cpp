// The monotonic clock in milliseconds.
#include "console/posix/MonotonicClock.h"

#include <time.h>

namespace meridante {

std::int64_t monotonicMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace meridante
