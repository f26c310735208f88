// The size of one character cell of the terminal in pixels, and the sizes taken as plausible.
#pragma once

namespace meridante {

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
