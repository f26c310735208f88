// Blinking cells as the program draws them, steady or as their background alone, and the screen of each phase.
#include "console/terminal/Blinking.h"

#include <algorithm>

namespace meridante {

// Works out blinking by rewriting cell attributes in a copy of the screen. BlinkingScreen::show()
// takes the phase from the time since startMs_ and stores it in shownPhase_; toggled() compares
// the current phase with that one, and untilToggle() counts on the same clock.
bool hasBlinkingCells(const ScreenState& screen) {
  return std::any_of(screen.cells.begin(), screen.cells.end(), [](const Cell& cell) { return blinks(cell.attr); });
}

void applyBlink(ScreenState& screen, BlinkStyle style, bool shown) {
  if (style == BlinkStyle::Terminal) return;
  for (Cell& cell : screen.cells) {
    if (!blinks(cell.attr)) continue;
    const int background = backgroundOf(cell.attr);
    // Only Program in its hidden phase gives the text its background's color; Off ignores shown.
    // The cell's character is left alone, so the next phase needs no other source than the screen
    // passed in.
    const int foreground = style == BlinkStyle::Program && !shown ? background : foregroundOf(cell.attr);
    cell.attr = attributeOf(foreground, background);
  }
}

const ScreenState& BlinkingScreen::show(const ScreenState& screen, std::int64_t nowMs) {
  if (style_ == BlinkStyle::Terminal || !hasBlinkingCells(screen)) return screen;
  shownPhase_ = blinkShown(nowMs - startMs_);
  styled_ = screen;
  applyBlink(styled_, style_, shownPhase_);
  return styled_;
}

std::optional<std::int64_t> BlinkingScreen::untilToggle(const ScreenState& screen, std::int64_t nowMs) const {
  if (style_ != BlinkStyle::Program || !hasBlinkingCells(screen)) return std::nullopt;
  return untilNextBlinkToggle(nowMs - startMs_);
}

bool BlinkingScreen::toggled(std::int64_t nowMs) const {
  return style_ == BlinkStyle::Program && blinkShown(nowMs - startMs_) != shownPhase_;
}

}  // namespace meridante
