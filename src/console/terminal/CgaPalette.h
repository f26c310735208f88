// The 16 PC text colors: RGB values, ANSI color numbers, 256-color palette entries.
#pragma once

#include <array>
#include <cstdint>

namespace meridante {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

inline constexpr std::array<Rgb, 16> kCgaRgb = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The ANSI color (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white)
// of PC colors 0-7; PC colors 8-15 are the bright versions of the same.
inline constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

namespace detail {

inline constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

constexpr int squaredDistance(Rgb a, int r, int g, int b) {
  return (a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - b) * (a.b - b);
}

// The nearest of the 6 x 6 x 6 cube (entries 16-231) and the grey ramp (232-255). Entries
// 0-15 are left out: terminals let the user re-color them, the cube and ramp are fixed.
constexpr int nearestXterm256(Rgb c) {
  int best = 16;
  int bestDistance = 1 << 30;
  for (int i = 0; i < 216; ++i) {
    const int d =
        squaredDistance(c, kCubeLevels[static_cast<std::size_t>(i / 36)],
                        kCubeLevels[static_cast<std::size_t>(i / 6 % 6)], kCubeLevels[static_cast<std::size_t>(i % 6)]);
    if (d < bestDistance) {
      best = 16 + i;
      bestDistance = d;
    }
  }
  for (int i = 0; i < 24; ++i) {
    const int level = 8 + 10 * i;
    const int d = squaredDistance(c, level, level, level);
    if (d < bestDistance) {
      best = 232 + i;
      bestDistance = d;
    }
  }
  return best;
}

constexpr std::array<int, 16> xterm256OfCga() {
  std::array<int, 16> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = nearestXterm256(kCgaRgb[i]);
  return out;
}

}  // namespace detail

inline constexpr std::array<int, 16> kXterm256OfPc = detail::xterm256OfCga();

static_assert(kXterm256OfPc[0] == 16 && kXterm256OfPc[1] == 19 && kXterm256OfPc[6] == 130);
static_assert(kXterm256OfPc[7] == 248 && kXterm256OfPc[8] == 240 && kXterm256OfPc[15] == 231);

}  // namespace meridante
