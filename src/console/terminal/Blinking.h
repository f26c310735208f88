// How blinking cells blink (by the terminal, by the program, or not at all), and a screen as a style shows it.
#pragma once

#include <cstdint>
#include <optional>

#include "console/ScreenState.h"

namespace meridante {

enum class BlinkStyle { Terminal, Program, Off };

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

// A screen's blinking cells as a blink style shows them over time, for a backend's waits; keeps the
// phase last shown. With the Terminal style it never changes a screen and never asks for a toggle,
// so that the terminal's own SGR 5 blinks.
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
