// A screen's blinking cells as a blink style shows them over time, for a backend's waits.
#pragma once

#include <cstdint>
#include <optional>

#include "console/ScreenState.h"
#include "console/terminal/BlinkStyle.h"

namespace meridante {

// Keeps the phase that was last shown. With the Terminal style it never changes a screen and
// never asks for a toggle, so that the terminal's own SGR 5 blinks.
class BlinkingScreen {
 public:
  BlinkingScreen(BlinkStyle style, std::int64_t startMs) : style_(style), startMs_(startMs) {}

  // The screen as the style shows it at nowMs: the screen itself when the style changes nothing
  // in it, else a copy held here until the next call.
  const ScreenState& show(const ScreenState& screen, std::int64_t nowMs);
  // How long after nowMs the screen must be shown again for the next toggle; none when nothing
  // on it blinks by the program.
  std::optional<std::int64_t> untilToggle(const ScreenState& screen, std::int64_t nowMs) const;
  // Whether the phase at nowMs is not the one last shown.
  bool toggled(std::int64_t nowMs) const;

 private:
  BlinkStyle style_;
  std::int64_t startMs_;
  bool shownPhase_ = true;
  ScreenState styled_;
};

}  // namespace meridante
