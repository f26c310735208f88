// Blinking drawn by the program: the phase by the time, the next toggle, and the cells as each phase shows them.
#pragma once

#include <cstdint>

#include "console/ScreenState.h"
#include "console/terminal/BlinkStyle.h"

namespace meridante {

// The time between two toggles, the rate of the old color adapter's blink.
inline constexpr std::int64_t kBlinkToggleMs = 267;

// Whether blinking cells show their characters, sinceMs after blinking started: shown first.
constexpr bool blinkShown(std::int64_t sinceMs) { return sinceMs < 0 || (sinceMs / kBlinkToggleMs) % 2 == 0; }

// How long after sinceMs the next toggle comes: at least 1 ms, at most kBlinkToggleMs.
constexpr std::int64_t untilNextBlinkToggle(std::int64_t sinceMs) {
  return sinceMs < 0 ? -sinceMs : kBlinkToggleMs - sinceMs % kBlinkToggleMs;
}

// Whether any cell of the screen's text blinks.
bool hasBlinkingCells(const ScreenState& screen);

// The cells as the style shows them, for a driver that gets no SGR 5: Terminal leaves them as
// they are; Off shows blinking cells steady; Program shows them steady while `shown` and as their
// background alone (the foreground set to the background) while not. The blink bit is cleared
// in both of the latter.
void applyBlink(ScreenState& screen, BlinkStyle style, bool shown);

}  // namespace meridante
