// Input scripted in time for a port under test: time passes only in waits, which end at an arrival or their timeout.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>

#include "console/backend/BackendPort.h"

namespace meridante {

// Thrown by a wait without limit once nothing more is scripted to come.
struct NothingMoreComes {};

template <typename Input>
class ScriptedArrivals {
 public:
  struct Arrival {
    std::int64_t atMs;
    Input input;
    std::optional<TerminalSize> resize;
  };

  // Ends at the first arrival due by the timeout (a resize is taken at once), else when it passes.
  PortWake wait(int timeoutMs) {
    ++waits;
    if (gone) return PortWake{.gone = true};
    const std::int64_t until = timeoutMs < 0 ? -1 : now + timeoutMs;
    if (arrivals.empty() || (until >= 0 && arrivals.front().atMs > until)) {
      if (until < 0) throw NothingMoreComes{};
      now = until;
      return {};
    }
    now = std::max(now, arrivals.front().atMs);
    PortWake wake;
    while (!arrivals.empty() && arrivals.front().atMs <= now && arrivals.front().resize) {
      displaySize = *arrivals.front().resize;
      wake.resized = true;
      arrivals.pop_front();
    }
    wake.input = !arrivals.empty() && arrivals.front().atMs <= now;
    return wake;
  }

  // A resize has come by now: known without a wait, as a signal's note is.
  bool eventWaiting() const {
    return std::any_of(arrivals.begin(), arrivals.end(), [&](const Arrival& a) { return a.atMs <= now && a.resize; });
  }

  // Hands each input that has arrived by now to `take`, in order.
  template <typename Take>
  void takeArrived(Take&& take) {
    while (!arrivals.empty() && arrivals.front().atMs <= now && !arrivals.front().resize) {
      take(arrivals.front().input);
      arrivals.pop_front();
    }
  }

  std::int64_t now = 0;
  std::deque<Arrival> arrivals;
  TerminalSize displaySize{};
  bool gone = false;
  int waits = 0;
};

}  // namespace meridante
