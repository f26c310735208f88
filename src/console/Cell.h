// The text screen's grid: 80 x 25 cells of a code page 860 glyph and an attribute, and a place on it.
#pragma once

#include <cstdint>

namespace meridante {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

// A place of the cursor on the screen: row and column, both from 1.
struct CursorPosition {
  int row = 1;
  int column = 1;
  bool operator==(const CursorPosition&) const = default;
};

// Attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
struct Cell {
  std::uint8_t glyph = ' ';
  std::uint8_t attr = 0x07;
  // Not written since a child program had the display: the display shows there whatever the
  // child left, which the console does not know. Writing the cell clears it.
  bool leftByChild = false;
  bool operator==(const Cell&) const = default;
};

constexpr std::uint8_t attributeOf(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground >= 16 ? 0x80 : 0) + (background % 8) * 16 + foreground % 16);
}

constexpr int foregroundOf(std::uint8_t attr) { return attr & 0x0F; }
constexpr int backgroundOf(std::uint8_t attr) { return (attr >> 4) & 0x07; }
constexpr bool blinks(std::uint8_t attr) { return (attr & 0x80) != 0; }

}  // namespace meridante
