// Tests of the sixel encoder: the image decoded by a small test-side decoder and compared
// with the picture scaled by the rules, pixel by pixel.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PixelArt.h"
#include "SixelDecoder.h"
#include "console/Cell.h"
#include "console/terminal/PictureEncoders.h"

namespace meridante {
namespace {

using test::paintArt;
using test::paintNoise;

using fixtures::decodeSixel;
using fixtures::SixelImage;

// The scaling rule stated per target pixel: nearest source pixel by centres where an
// axis grows, otherwise any source pixel whose left (top) edge lies in the target pixel.
bool scaledPixel(const PixelBuffer& pixels, int tx, int ty, int width, int height) {
  auto sources = [](int t, int target, int source) {
    std::vector<int> list;
    if (target >= source) {
      list.push_back(static_cast<int>((t + 0.5) * source / target));
    } else {
      for (int s = 0; s < source; ++s) {
        if (static_cast<long long>(s) * target / source == t) list.push_back(s);
      }
    }
    return list;
  };
  for (int sy : sources(ty, height, kPicturePixelRows)) {
    for (int sx : sources(tx, width, kPixelWidth)) {
      if (pixels.at(sx, sy) != 0) return true;
    }
  }
  return false;
}

void expectScaledPicture(const PixelBuffer& pixels, int cellWidth, int cellHeight) {
  SCOPED_TRACE(std::to_string(cellWidth) + " x " + std::to_string(cellHeight));
  const SixelImage image = decodeSixel(encodeSixel(pixels, cellWidth, cellHeight));
  ASSERT_TRUE(image.valid) << image.error;
  ASSERT_EQ(image.width, kColumns * cellWidth);
  ASSERT_EQ(image.height, kPictureRows * cellHeight);
  EXPECT_EQ(image.colors.at(0), "2;0;0;0");
  EXPECT_EQ(image.colors.at(1), "2;100;100;100");
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int expected = scaledPixel(pixels, x, y, image.width, image.height) ? 1 : 0;
      if (image.at(x, y) != expected && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << image.at(x, y) << ", expected " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  // Only the lit pixels go out: the image's background paints the others.
  EXPECT_EQ(image.drawn.count(0), 0u);
}

TEST(SixelEncoderTest, EightByEightCellsGiveThePictureAsItIs) {
  PixelBuffer pixels;
  paintNoise(pixels, 3);
  expectScaledPicture(pixels, 8, 8);
  const SixelImage image = decodeSixel(encodeSixel(pixels, 8, 8));
  ASSERT_TRUE(image.valid) << image.error;
  for (int y = 0; y < kPicturePixelRows; ++y) {
    for (int x = 0; x < kPixelWidth; ++x) ASSERT_EQ(image.at(x, y), pixels.at(x, y)) << x << "," << y;
  }
}

TEST(SixelEncoderTest, LargerAndSmallerCellsScaleByTheRules) {
  PixelBuffer pixels;
  paintNoise(pixels, 11);
  for (const auto& [w, h] : {std::pair{10, 20}, {9, 17}, {16, 16}, {7, 14}, {6, 6}, {12, 5}, {1, 1}}) {
    expectScaledPicture(pixels, w, h);
  }
}

TEST(SixelEncoderTest, OnePixelLinesSurviveShrinking) {
  PixelBuffer pixels;
  for (int y = 0; y < kPicturePixelRows; ++y) pixels.set(333, y, 1);
  for (int x = 0; x < kPixelWidth; ++x) pixels.set(x, 101, 1);
  const SixelImage image = decodeSixel(encodeSixel(pixels, 5, 3));
  ASSERT_TRUE(image.valid) << image.error;
  const int column = 333 * 400 / 640, row = 101 * 66 / 176;
  for (int y = 0; y < image.height; ++y) EXPECT_EQ(image.at(column, y), 1) << y;
  for (int x = 0; x < image.width; ++x) EXPECT_EQ(image.at(x, row), 1) << x;
  expectScaledPicture(pixels, 5, 3);
}

TEST(SixelEncoderTest, RunsAreRepeatedAndTheSequenceIsFramed) {
  PixelBuffer pixels;
  paintArt(pixels, 0, 0, {"##########"});
  const std::string sixel = encodeSixel(pixels, 8, 8);
  // Unset pixels take the background (P2 0), the black register 0; white is selected once.
  // The first band: the white top row over ten pixels; the 29 bands below hold nothing lit.
  EXPECT_EQ(sixel, "\x1bP0;0;0q\"1;1;640;176#0;2;0;0;0#1;2;100;100;100#1!10@" + std::string(29, '-') + "\x1b\\");
  EXPECT_EQ(encodeSixel(pixels, 0, 8), "");
  EXPECT_EQ(encodeSixel(pixels, 8, -1), "");
}

}  // namespace
}  // namespace meridante
