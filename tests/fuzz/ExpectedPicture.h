// The picture of the graphics mode as each way of showing it must show it, worked out here from the pixels alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/Cell.h"
#include "console/PixelBuffer.h"

// The fuzzer's own work over every pixel stays out of its coverage, which it would only slow.
#define MERIDANTE_UNCOVERED __attribute__((no_sanitize("coverage")))

namespace meridante::fuzz {

// The picture's text rows and pixel rows: rows 1-22 above the plot's dialogue.
inline constexpr int kPictureTextRows = 22;
inline constexpr int kPictureHeight = kPictureTextRows * kCellPixels;

// Whether any pixel of the picture's cell at row and column (from 1) is lit.
MERIDANTE_UNCOVERED inline bool cellLit(const PixelBuffer& pixels, int row, int column) {
  for (int y = (row - 1) * kCellPixels; y < row * kCellPixels; ++y) {
    for (int x = (column - 1) * kCellPixels; x < column * kCellPixels; ++x) {
      if (pixels.at(x, y) != 0) return true;
    }
  }
  return false;
}

// The braille character of a cell: its 8 x 8 pixels as 2 x 4 dots, each dot lit when any pixel of
// its block of 4 x 2 is; Unicode's dots 1, 2, 3, 7 down the left side, 4, 5, 6, 8 down the right.
// A space when no dot is lit.
MERIDANTE_UNCOVERED inline char32_t brailleOf(const PixelBuffer& pixels, int row, int column) {
  static constexpr unsigned kDot[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  unsigned dots = 0;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      if (pixels.at((column - 1) * kCellPixels + x, (row - 1) * kCellPixels + y) != 0) dots |= kDot[y / 2][x / 4];
    }
  }
  return dots == 0 ? U' ' : U'\u2800' + dots;
}

// For each of `target` pixels along an axis of `source` pixels, the source pixels it shows: where
// the axis grows or keeps its size, the one under the target pixel's centre; where it shrinks, every
// source pixel whose left edge lies inside the target pixel (each belongs to one target pixel).
MERIDANTE_UNCOVERED inline std::vector<std::vector<int>> sourcesAlong(int source, int target) {
  std::vector<std::vector<int>> sources(static_cast<std::size_t>(target));
  const auto s = static_cast<long long>(source);
  const auto t = static_cast<long long>(target);
  if (t >= s) {
    for (long long i = 0; i < t; ++i) {
      sources[static_cast<std::size_t>(i)].push_back(static_cast<int>((2 * i + 1) * s / (2 * t)));
    }
  } else {
    // Source pixel j's left edge, at j / s of the axis, lies in target pixel floor(j * t / s).
    for (long long j = 0; j < s; ++j) sources[static_cast<std::size_t>(j * t / s)].push_back(static_cast<int>(j));
  }
  return sources;
}

// The picture scaled to width x height, row by row: a pixel lit when any source pixel it shows is.
MERIDANTE_UNCOVERED inline std::vector<std::uint8_t> scaledPicture(const PixelBuffer& pixels, int width, int height) {
  const auto across = sourcesAlong(kPixelWidth, width);
  const auto down = sourcesAlong(kPictureHeight, height);
  std::vector<std::uint8_t> wide(static_cast<std::size_t>(width) * kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t lit = 0;
      for (const int sx : across[static_cast<std::size_t>(x)]) lit |= pixels.at(sx, y) != 0 ? 1 : 0;
      wide[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = lit;
    }
  }
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (const int sy : down[static_cast<std::size_t>(y)]) {
      for (int x = 0; x < width; ++x) {
        out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] |=
            wide[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      }
    }
  }
  return out;
}

}  // namespace meridante::fuzz
