// The Windows local clock read as a time of day.
#include "console/windows/WindowsClock.h"

#include <windows.h>

namespace meridante {
namespace {

constexpr int kMillisecondsPerTick = 10;

TimeOfDay timeOfDay(const SYSTEMTIME& t) {
  return TimeOfDay{t.wHour, t.wMinute, t.wSecond, t.wMilliseconds / kMillisecondsPerTick};
}

// One number per hundredth of the day: 00:01:02.05 gives 6205.
int tickOf(const TimeOfDay& t) { return ((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths; }

}  // namespace

TimeOfDay WindowsClock::now() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  TimeOfDay time = timeOfDay(local);
  // Sleep can end early, so the clock is read again until the hundredth differs. At 347 ms the
  // wait is 10 - 7 = 3 ms; it is never 0.
  while (tickOf(time) == lastTick_) {
    ::Sleep(static_cast<DWORD>(kMillisecondsPerTick - local.wMilliseconds % kMillisecondsPerTick));
    ::GetLocalTime(&local);
    time = timeOfDay(local);
  }
  lastTick_ = tickOf(time);
  return time;
}

}  // namespace meridante
