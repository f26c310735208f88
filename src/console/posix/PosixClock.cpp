// The monotonic clock in milliseconds, and the real-time clock read as a local time of day.
#include "console/posix/PosixClock.h"

#include <time.h>

#include <cerrno>

namespace meridante {
namespace {

constexpr long kNanosecondsPerTick = 10'000'000;  // one hundredth of a second
constexpr std::int64_t kTicksPerSecond = 100;

timespec readClock() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return ts;
}

// Whole hundredths since the epoch, rounded down: 12 s and 345,000,000 ns give 1200 + 34 = 1234.
std::int64_t tickOf(const timespec& ts) {
  return static_cast<std::int64_t>(ts.tv_sec) * kTicksPerSecond + ts.tv_nsec / kNanosecondsPerTick;
}

}  // namespace

TimeOfDay PosixClock::now() {
  timespec ts = readClock();
  // Only an equal tick waits; a clock set back gives another tick and returns at once.
  if (tickOf(ts) == lastTick_) {
    const std::int64_t next = lastTick_ + 1;
    timespec wake{};
    // Tick 1235 splits into 12 s and 35 * 10,000,000 ns.
    wake.tv_sec = static_cast<time_t>(next / kTicksPerSecond);
    wake.tv_nsec = static_cast<long>(next % kTicksPerSecond) * kNanosecondsPerTick;
    // The wake time is absolute, so a wait restarted after a signal still ends at the same
    // instant.
    while (::clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
    // The sleep may overrun, so the tick kept and the time returned come from a fresh reading.
    ts = readClock();
  }
  lastTick_ = tickOf(ts);

  tm local{};
  ::localtime_r(&ts.tv_sec, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ts.tv_nsec / kNanosecondsPerTick)};
}

std::int64_t monotonicMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace meridante
