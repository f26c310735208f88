// Tests of the sixel encoder: the image decoded by a small test-side decoder and compared
// with the picture scaled by the rules, pixel by pixel.
#include "console/terminal/SixelEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PixelArt.h"
#include "console/Cell.h"
#include "console/terminal/PictureArea.h"

namespace meridante {
namespace {

using test::paintArt;
using test::paintNoise;

struct SixelImage {
  bool valid = false;
  std::string error;
  int width = 0;
  int height = 0;
  // Colour register of each pixel, -1 where nothing was painted.
  std::vector<int> pixels;
  std::vector<std::string> registers;  // "r;g;b" percentages by register
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Reads the subset of sixel that the encoder writes: DCS with three parameters and q,
// raster attributes, colour definitions and selections, sixels, repeats, $ and -.
SixelImage decodeSixel(std::string_view s) {
  SixelImage image;
  auto fail = [&](std::string why) {
    image.valid = false;
    image.error = std::move(why);
    return image;
  };
  if (s.substr(0, 2) != "\x1bP") return fail("no DCS");
  if (s.size() < 4 || s.substr(s.size() - 2) != "\x1b\\") return fail("no ST");
  std::size_t i = s.find('q');
  if (i == std::string_view::npos) return fail("no q");
  ++i;
  const std::string_view body = s.substr(i, s.size() - 2 - i);
  std::size_t p = 0;
  auto number = [&]() {
    int n = 0;
    bool any = false;
    while (p < body.size() && body[p] >= '0' && body[p] <= '9') {
      n = n * 10 + (body[p++] - '0');
      any = true;
    }
    return any ? n : -1;
  };
  if (p >= body.size() || body[p] != '"') return fail("no raster attributes");
  ++p;
  const int pan = number();
  if (body[p++] != ';') return fail("bad raster attributes");
  const int pad = number();
  if (body[p++] != ';') return fail("bad raster attributes");
  image.width = number();
  if (body[p++] != ';') return fail("bad raster attributes");
  image.height = number();
  if (pan != 1 || pad != 1 || image.width <= 0 || image.height <= 0) return fail("unexpected raster attributes");
  image.pixels.assign(static_cast<std::size_t>(image.width * image.height), -1);
  image.registers.assign(2, "");

  int colour = -1, x = 0, band = 0;
  while (p < body.size()) {
    const char c = body[p];
    if (c == '#') {
      ++p;
      colour = number();
      if (p < body.size() && body[p] == ';') {
        const std::size_t start = p + 1;
        p = body.find_first_of("#$-!?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", start);
        if (p == std::string_view::npos) return fail("unterminated colour");
        if (colour < 0 || colour > 1) return fail("unexpected register");
        image.registers[static_cast<std::size_t>(colour)] = std::string(body.substr(start, p - start));
      }
    } else if (c == '$') {
      ++p;
      x = 0;
    } else if (c == '-') {
      ++p;
      x = 0;
      ++band;
    } else if (c == '!' || (c >= 0x3F && c <= 0x7E)) {
      int count = 1;
      if (c == '!') {
        ++p;
        count = number();
        if (count <= 0) return fail("bad repeat");
      }
      const char sixel = body[p++];
      if (sixel < 0x3F || sixel > 0x7E) return fail("bad sixel");
      if (colour < 0) return fail("sixel before a colour");
      for (int k = 0; k < count; ++k, ++x) {
        for (int bit = 0; bit < 6; ++bit) {
          if (((sixel - 0x3F) >> bit & 1) == 0) continue;
          const int y = band * 6 + bit;
          if (x >= image.width || y >= image.height) return fail("pixel outside the raster");
          image.pixels[static_cast<std::size_t>(y * image.width + x)] = colour;
        }
      }
    } else {
      return fail(std::string("unexpected character ") + c);
    }
  }
  image.valid = true;
  return image;
}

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
  EXPECT_EQ(image.registers[0], "2;0;0;0");
  EXPECT_EQ(image.registers[1], "2;100;100;100");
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
  EXPECT_EQ(sixel.rfind("\x1bP0;1;0q\"1;1;640;176#0;2;0;0;0#1;2;100;100;100", 0), 0U);
  EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
  // First band: white top row over ten pixels, the rest black; later bands wholly black.
  EXPECT_NE(sixel.find("#0!10}!630~$#1!10@-#0!640~-"), std::string::npos) << sixel.substr(0, 120);
  EXPECT_LT(sixel.size(), 400U);
  EXPECT_EQ(encodeSixel(pixels, 0, 8), "");
  EXPECT_EQ(encodeSixel(pixels, 8, -1), "");
}

}  // namespace
}  // namespace meridante
