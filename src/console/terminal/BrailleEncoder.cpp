// Conversion of the picture's 8 x 8 cells into braille patterns.
#include <cstdint>

#include "console/terminal/PictureEncoders.h"

namespace meridante {

namespace {

constexpr char32_t kBrailleBlank = U'\u2800';
constexpr int kBlockWidth = 4;
constexpr int kBlockHeight = 2;

// The dot bit of each block: [block row][block column], dots 1-3 and 7 on the left,
// 4-6 and 8 on the right.
constexpr std::uint8_t kDotBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

}  // namespace

BrailleCells brailleCells(const PixelBuffer& pixels) {
  std::array<std::uint8_t, static_cast<std::size_t>(kPictureRows) * kColumns> dots{};
  for (int y = 0; y < kPicturePixelRows; ++y) {
    const std::uint8_t* line = pixels.row(y);
    const std::size_t cellRow = static_cast<std::size_t>(y / kCellPixels) * kColumns;
    const auto& rowBits = kDotBits[(y % kCellPixels) / kBlockHeight];
    for (int x = 0; x < kPixelWidth; x += kBlockWidth) {
      if ((line[x] | line[x + 1] | line[x + 2] | line[x + 3]) != 0) {
        dots[cellRow + static_cast<std::size_t>(x / kCellPixels)] |= rowBits[(x % kCellPixels) / kBlockWidth];
      }
    }
  }
  BrailleCells cells{};
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = dots[i] == 0 ? U' ' : kBrailleBlank + dots[i];
  return cells;
}

}  // namespace meridante
