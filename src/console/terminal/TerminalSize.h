// The terminal's sizes: in cells with the screen row it shows first, as the system tells them, a cell's in pixels.
#pragma once

#include "console/Cell.h"

namespace meridante {

// The terminal in cells, as the screen is drawn on it.
struct TerminalSize {
  int columns = kColumns;
  int rows = kRows;
  // The frame row on the terminal's first row: 2 when a 24-row terminal shows rows 2-25.
  int firstRow = 1;
  bool operator==(const TerminalSize&) const = default;
};

// The terminal's size as TIOCGWINSZ gives it; pixels are 0 where the terminal does not tell.
struct WindowSize {
  int columns = 0;
  int rows = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

// The size of one character cell of the terminal in pixels.
struct CellSize {
  int width = 8;
  int height = 16;
  bool operator==(const CellSize&) const = default;
};

// What a terminal reports beyond these is taken as wrong, not as a cell of that size.
inline constexpr int kMaxCellWidth = 64;
inline constexpr int kMaxCellHeight = 128;

inline constexpr bool plausibleCellSize(int width, int height) {
  return width >= 1 && width <= kMaxCellWidth && height >= 1 && height <= kMaxCellHeight;
}

}  // namespace meridante
