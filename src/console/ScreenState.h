// What the display must show at every wait: the mode, the 25 x 80 cells, the cursor mark and the graphics picture.
#pragma once

#include <array>
#include <cstdint>

#include "console/Cell.h"
#include "console/PixelBuffer.h"

namespace meridante {

enum class ScreenMode : std::uint8_t { Text, Graphics };

enum class CursorShape : std::uint8_t { Hidden, Underline, Block };

struct ScreenState {
  ScreenMode mode = ScreenMode::Text;
  std::array<Cell, static_cast<std::size_t>(kRows) * kColumns> cells{};
  // Cursor position, 1-based; column 81 is the pending state after column 80.
  int cursorRow = 1;
  int cursorColumn = 1;
  CursorShape cursorShape = CursorShape::Hidden;
  // The attribute of the last clear: what a larger terminal shows around the 80 x 25 screen.
  std::uint8_t clearAttr = 0x07;
  // The area around the 80 x 25 screen shows what a child program left there, until the next
  // clear.
  bool surroundLeftByChild = false;
  // Counts the clears of the whole screen (a clear of every row, a change of mode), so that
  // the display can tell that everything it showed was blanked since it last looked.
  std::uint32_t wholeClears = 0;
  // The picture; meaningful only in the graphics mode. Text printed in that mode is
  // painted into it as well as into the cells.
  PixelBuffer pixels;

  bool operator==(const ScreenState&) const = default;

  Cell& cell(int row, int column) { return cells[static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1)]; }
  const Cell& cell(int row, int column) const {
    return cells[static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1)];
  }
};

}  // namespace meridante
