// Blinking cells as the program draws them: steady, or as their background alone.
#include "console/terminal/ProgramBlink.h"

#include <algorithm>

namespace meridante {

bool hasBlinkingCells(const ScreenState& screen) {
  return std::any_of(screen.cells.begin(), screen.cells.end(), [](const Cell& cell) { return blinks(cell.attr); });
}

void applyBlink(ScreenState& screen, BlinkStyle style, bool shown) {
  if (style == BlinkStyle::Terminal) return;
  for (Cell& cell : screen.cells) {
    if (!blinks(cell.attr)) continue;
    const int background = backgroundOf(cell.attr);
    const int foreground = style == BlinkStyle::Program && !shown ? background : foregroundOf(cell.attr);
    cell.attr = attributeOf(foreground, background);
  }
}

}  // namespace meridante
