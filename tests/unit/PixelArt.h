// Test helpers that show and fill regions of a picture as rows of '#' (lit) and '.' (dark).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/PixelBuffer.h"

namespace meridante::test {

inline std::vector<std::string> pixelArt(const PixelBuffer& pixels, int x0, int y0, int width, int height) {
  std::vector<std::string> rows;
  for (int y = y0; y < y0 + height; ++y) {
    std::string row;
    for (int x = x0; x < x0 + width; ++x) row += pixels.at(x, y) != 0 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

inline void paintArt(PixelBuffer& pixels, int x0, int y0, std::initializer_list<std::string_view> rows) {
  int y = y0;
  for (std::string_view row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) pixels.set(x0 + static_cast<int>(i), y, row[i] == '#' ? 1 : 0);
    ++y;
  }
}

inline int countLit(const PixelBuffer& pixels) {
  int count = 0;
  for (int y = 0; y < kPixelHeight; ++y) {
    for (int x = 0; x < kPixelWidth; ++x) count += pixels.at(x, y) != 0 ? 1 : 0;
  }
  return count;
}

// A reproducible scatter of lit pixels, for pictures that should not compress to nothing.
inline void paintNoise(PixelBuffer& pixels, unsigned seed) {
  unsigned state = seed;
  for (int y = 0; y < kPixelHeight; ++y) {
    for (int x = 0; x < kPixelWidth; ++x) {
      state = state * 1103515245U + 12345U;
      pixels.set(x, y, (state >> 16) % 3 == 0 ? 1 : 0);
    }
  }
}

}  // namespace meridante::test
