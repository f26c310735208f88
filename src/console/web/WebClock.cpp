// The browser's clock: the local time, waiting for the next hundredth when read again within one.
#include "console/web/WebClock.h"

#include "console/web/WebBridge.h"

namespace meridante {
namespace {

bool sameTick(const TimeOfDay& a, const TimeOfDay& b) {
  return a.hour == b.hour && a.minute == b.minute && a.second == b.second && a.hundredths == b.hundredths;
}

}  // namespace

TimeOfDay WebClock::now() {
  TimeOfDay time = page::localTime();
  while (sameTick(time, last_)) {
    page::sleep(1);
    time = page::localTime();
  }
  last_ = time;
  return time;
}

}  // namespace meridante
