// The 640 x 200 two-colour picture of the graphics mode, one byte per pixel (0 black, 1 white).
#pragma once

#include <array>
#include <cstdint>

namespace meridante {

inline constexpr int kPixelWidth = 640;
inline constexpr int kPixelHeight = 200;

class PixelBuffer {
 public:
  std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, std::uint8_t colour) { pixels_[index(x, y)] = colour; }
  bool contains(int x, int y) const { return x >= 0 && x < kPixelWidth && y >= 0 && y < kPixelHeight; }
  void clear() { pixels_.fill(0); }
  // Pixel rows [firstRow, firstRow + count) as a contiguous span of bytes.
  const std::uint8_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * kPixelWidth; }
  std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * kPixelWidth; }
  bool operator==(const PixelBuffer&) const = default;

 private:
  static std::size_t index(int x, int y) { return static_cast<std::size_t>(y) * kPixelWidth + static_cast<std::size_t>(x); }
  std::array<std::uint8_t, static_cast<std::size_t>(kPixelWidth) * kPixelHeight> pixels_{};
};

}  // namespace meridante
