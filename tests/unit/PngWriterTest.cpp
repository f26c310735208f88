// Tests of the PNG writer: the file read back (signature, chunks, CRCs, inflated pixels).
#include "console/terminal/PngWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "PixelArt.h"
#include "PngReader.h"

namespace meridante {
namespace {

using test::paintArt;
using test::paintNoise;
using test::readPng;

// Pictures are encoded to PNG in memory, read back by the test reader and compared pixel by pixel
// with the buffer they came from. The comparison shifts the buffer's rows by the first encoded
// row, since the image counts its own from 0, and takes any nonzero color as 1. A failed assertion
// in it leaves only this helper, and the calling test runs on.
void expectRowsMatch(const test::PngImage& image, const PixelBuffer& pixels, int firstRow) {
  ASSERT_TRUE(image.valid) << image.error;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      ASSERT_EQ(image.at(x, y), pixels.at(static_cast<int>(x), firstRow + static_cast<int>(y)) != 0 ? 1 : 0)
          << x << "," << y;
    }
  }
}

TEST(PngWriterTest, TheFileReadsBackAsTheSamePixels) {
  PixelBuffer pixels;
  paintNoise(pixels, 7);
  const std::string png = encodePng(pixels, 0, 176);
  const test::PngImage image = readPng(png);
  ASSERT_TRUE(image.valid) << image.error;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(image.width, 640U);
  EXPECT_EQ(image.height, 176U);
  EXPECT_EQ(image.chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  expectRowsMatch(image, pixels, 0);
}

TEST(PngWriterTest, ARangeOfRowsStartsAtItsFirstRow) {
  PixelBuffer pixels;
  // Ten columns from 630 end at 639, the last pixel of a row and the lowest bit of its last byte.
  paintArt(pixels, 630, 100, {"#.........", ".#.......#", "..#.....#."});
  // Rows 99 and 103 border the encoded rows 100 to 102, so a range shifted by one row either way
  // would bring in a lit pixel at column 0.
  pixels.set(0, 99, 1);
  pixels.set(0, 103, 1);
  const test::PngImage image = readPng(encodePng(pixels, 100, 3));
  ASSERT_TRUE(image.valid) << image.error;
  EXPECT_EQ(image.height, 3U);
  expectRowsMatch(image, pixels, 100);
  EXPECT_EQ(image.at(639, 1), 1);
  EXPECT_EQ(image.at(0, 0), 0);

  const test::PngImage whole = readPng(encodePng(pixels, 0, 200));
  expectRowsMatch(whole, pixels, 0);
}

TEST(PngWriterTest, AnyColorButZeroIsWhite) {
  PixelBuffer pixels;
  pixels.set(3, 0, 2);
  const test::PngImage image = readPng(encodePng(pixels, 0, 1));
  ASSERT_TRUE(image.valid) << image.error;
  EXPECT_EQ(image.at(3, 0), 1);
}

TEST(PngWriterTest, RowsOutsideThePictureGiveNothing) {
  PixelBuffer pixels;
  EXPECT_EQ(encodePng(pixels, -1, 10), "");
  EXPECT_EQ(encodePng(pixels, 0, 0), "");
  // 190 + 11 passes the 200 rows by one: a range that only partly fits gives nothing instead of
  // being cut short.
  EXPECT_EQ(encodePng(pixels, 190, 11), "");
  EXPECT_EQ(encodePng(pixels, 200, 1), "");
}

TEST(PngWriterTest, ACorruptedByteIsCaughtByTheCrc) {
  PixelBuffer pixels;
  std::string png = encodePng(pixels, 0, 8);
  ASSERT_TRUE(readPng(png).valid);
  // The signature, length and type take 16 bytes and the width four more, so this flips a bit in
  // the height. The CRC check comes before the height is used.
  png[20] = static_cast<char>(png[20] ^ 0x01);  // inside IHDR's data
  EXPECT_FALSE(readPng(png).valid);
}

}  // namespace
}  // namespace meridante
