// The blinking screen: the styled copy for the current phase, and when the next one is due.
#include "console/terminal/BlinkingScreen.h"

#include "console/terminal/ProgramBlink.h"

namespace meridante {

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
