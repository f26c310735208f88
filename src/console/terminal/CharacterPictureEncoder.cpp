// The picture's 8 x 8 cells read as strokes and drawn as characters.
#include <cstdint>
#include <cstdlib>

#include "console/terminal/PictureEncoders.h"

namespace meridante {

namespace {

static_assert(kCellPixels == 8, "a cell's row of pixels is one byte");
constexpr int kLast = kCellPixels - 1;
// A stroke that takes part in a corner or tee covers at least half the cell.
constexpr int kStrokeLength = kCellPixels / 2;

// A cell's pixels: one byte per row from the top, bit 0 the leftmost pixel.
using CellBits = std::array<std::uint8_t, kCellPixels>;

bool lit(const CellBits& bits, int x, int y) { return ((bits[static_cast<std::size_t>(y)] >> x) & 1U) != 0; }

// The longest run of lit pixels along a row (or a column): its line and first and last pixel.
struct Run {
  int length = 0;
  int line = 0;
  int first = 0;
  int last = 0;
};

Run longestRun(const CellBits& bits, bool vertical) {
  Run best;
  for (int line = 0; line < kCellPixels; ++line) {
    int start = -1;
    for (int i = 0; i <= kCellPixels; ++i) {
      const bool on = i < kCellPixels && (vertical ? lit(bits, line, i) : lit(bits, i, line));
      if (on && start < 0) start = i;
      if (!on && start >= 0) {
        if (i - start > best.length) best = Run{i - start, line, start, i - 1};
        start = -1;
      }
    }
  }
  return best;
}

// Where two strokes meet: the character of the arms that reach the cell's edges, which go on in
// the neighbouring cells. 0: no corner, tee or cross.
char32_t junction(const CellBits& bits, bool decGraphics) {
  const Run across = longestRun(bits, false);
  const Run down = longestRun(bits, true);
  if (across.length < kStrokeLength || down.length < kStrokeLength) return 0;
  // The horizontal run's row crosses the vertical run's column on both runs.
  if (down.line < across.first || down.line > across.last || across.line < down.first || across.line > down.last)
    return 0;
  const bool right = across.last == kLast;
  const bool left = across.first == 0;
  const bool below = down.last == kLast;
  const bool above = down.first == 0;
  // By the arms: right, left, below, above.
  // clang-format off
  constexpr char32_t kJunctions[16] = {
      0,     0,     0,     0,     // none: alone, above, below, both
      0,     U'┘', U'┐', U'┤',  // left: alone, above, below, both
      0,     U'└', U'┌', U'├',  // right: alone, above, below, both
      0,     U'┴', U'┬', U'┼',  // left and right: alone, above, below, both
  };
  // clang-format on
  const char32_t shape = kJunctions[(right ? 8 : 0) + (left ? 4 : 0) + (below ? 2 : 0) + (above ? 1 : 0)];
  if (shape == 0) return 0;
  return decGraphics ? shape : U'+';
}

// A horizontal stroke at a mean height of twiceRow / 2 pixel rows from the top.
char32_t horizontal(int twiceRow, bool decGraphics) {
  if (!decGraphics) return twiceRow >= 11 ? U'_' : U'-';
  if (twiceRow < 3) return U'⎺';
  if (twiceRow < 5) return U'⎻';
  if (twiceRow < 9) return U'─';
  if (twiceRow < 11) return U'⎼';
  return U'⎽';
}

char32_t cellCharacter(const CellBits& bits, bool decGraphics) {
  long n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      if (!lit(bits, x, y)) continue;
      ++n;
      sx += x;
      sy += y;
      sxx += x * x;
      syy += y * y;
      sxy += x * y;
    }
  }
  if (n == 0) return U' ';
  if (const char32_t shape = junction(bits, decGraphics)) return shape;
  // The spread of the lit pixels, times n²: along x, along y, and together.
  const long cxx = n * sxx - sx * sx;
  const long cyy = n * syy - sy * sy;
  const long cxy = n * sxy - sx * sy;
  // The mean height, doubled, in n parts.
  const long twiceRow = 2 * sy;
  if (5 * (cxx + cyy) < 3 * n * n) {
    // A speck: a mean square distance of less than 0.6 pixels from its centre.
    if (twiceRow >= 9 * n) return U'.';
    if (twiceRow <= 5 * n) return U'\'';
    return decGraphics ? U'·' : U'-';
  }
  // The principal direction, by its doubled angle: within 22.5 degrees of the horizontal or of
  // the vertical, or a diagonal (y grows downwards).
  if (cxx - cyy > 2 * std::labs(cxy)) {
    // A line right across the cell (a frame's side, say) is drawn where corners and tees join it.
    if (longestRun(bits, false).length == kCellPixels) return decGraphics ? U'─' : U'-';
    return horizontal(static_cast<int>(twiceRow / n), decGraphics);
  }
  if (cyy - cxx > 2 * std::labs(cxy)) return decGraphics ? U'│' : U'|';
  return cxy >= 0 ? U'\\' : U'/';
}

}  // namespace

CharacterCells characterCells(const PixelBuffer& pixels, bool decGraphics) {
  CharacterCells cells{};
  for (int row = 0; row < kPictureRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      CellBits bits{};
      for (int y = 0; y < kCellPixels; ++y) {
        const std::uint8_t* line = pixels.row(row * kCellPixels + y) + column * kCellPixels;
        for (int x = 0; x < kCellPixels; ++x) {
          if (line[x] != 0) bits[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(1U << x);
        }
      }
      cells[static_cast<std::size_t>(row * kColumns + column)] = cellCharacter(bits, decGraphics);
    }
  }
  return cells;
}

}  // namespace meridante
