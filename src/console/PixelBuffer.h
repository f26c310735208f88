// The 640 x 200 two-color picture of the graphics mode, one byte per pixel (0 black, 1 white).
#pragma once

#include <array>
#include <cstdint>

#include "console/Cell.h"

namespace meridante {

// Each text cell covers 8 x 8 pixels of the picture: the glyphs of the font are that size, and
// the 80 x 25 cells cover the 640 x 200 pixels exactly.
inline constexpr int kCellPixels = 8;
inline constexpr int kPixelWidth = kColumns * kCellPixels;
inline constexpr int kPixelHeight = kRows * kCellPixels;

// The picture's two colors as a text attribute: color 1 (white) on color 0 (black). Text of
// the graphics mode has it, and a terminal shows the picture's cells in it.
inline constexpr std::uint8_t kGraphicsAttr = 0x0F;

class PixelBuffer {
 public:
  std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, std::uint8_t color) { pixels_[index(x, y)] = color; }
  bool contains(int x, int y) const { return x >= 0 && x < kPixelWidth && y >= 0 && y < kPixelHeight; }
  void clear() { pixels_.fill(0); }
  // Pixel row y and the rows below it, as one contiguous run of bytes.
  const std::uint8_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * kPixelWidth; }
  std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * kPixelWidth; }
  bool operator==(const PixelBuffer&) const = default;

 private:
  static std::size_t index(int x, int y) {
    return static_cast<std::size_t>(y) * kPixelWidth + static_cast<std::size_t>(x);
  }
  std::array<std::uint8_t, static_cast<std::size_t>(kPixelWidth) * kPixelHeight> pixels_{};
};

}  // namespace meridante
