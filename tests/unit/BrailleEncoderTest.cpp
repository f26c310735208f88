// Tests of the braille view of the picture: dots from 4 x 2 pixel blocks, blanks as spaces.
#include <gtest/gtest.h>

#include <string>

#include "PixelArt.h"
#include "console/terminal/PictureEncoders.h"

namespace meridante {
namespace {

using test::paintArt;

char32_t cellAt(const BrailleCells& cells, int row, int column) {
  return cells[static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1)];
}

TEST(BrailleEncoderTest, ABlackPictureIsAllSpaces) {
  PixelBuffer pixels;
  for (char32_t c : brailleCells(pixels)) EXPECT_EQ(c, U' ');
}

TEST(BrailleEncoderTest, EachBlockLightsItsDot) {
  // One lit pixel in each of the eight 4 x 2 blocks of cell (1, 1), never the block's first.
  struct Case {
    int x, y;
    char32_t expected;
  };
  const Case cases[] = {
      {1, 1, U'\u2801'}, {3, 2, U'\u2802'}, {2, 5, U'\u2804'}, {3, 7, U'\u2840'},
      {7, 0, U'\u2808'}, {6, 3, U'\u2810'}, {5, 4, U'\u2820'}, {4, 6, U'\u2880'},
  };
  for (const Case& c : cases) {
    PixelBuffer pixels;
    pixels.set(c.x, c.y, 1);
    const BrailleCells cells = brailleCells(pixels);
    EXPECT_EQ(cellAt(cells, 1, 1), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(cellAt(cells, 1, 2), U' ');
    EXPECT_EQ(cellAt(cells, 2, 1), U' ');
  }
}

TEST(BrailleEncoderTest, ThinLinesNeverVanish) {
  PixelBuffer pixels;
  // A one-pixel curve crossing cells (2, 3) and (2, 4): pixel rows 8-15, columns 16-31.
  paintArt(pixels, 16, 8,
           {
               "................",
               "...............#",
               "..............#.",
               "...........###..",
               "........###.....",
               "....####........",
               "..##............",
               ".#..............",
           });
  const BrailleCells cells = brailleCells(pixels);
  // Cell (2, 3): dot 7 (rows 6-7, left half) and dot 6 (rows 4-5, right half).
  EXPECT_EQ(cellAt(cells, 2, 3), U'\u2800' + 0x40 + 0x20);
  // Cell (2, 4): dots 3 and 2 on the left (rows 4-5, 2-3), 5 and 4 on the right (rows 2-3, 0-1).
  EXPECT_EQ(cellAt(cells, 2, 4), U'\u2800' + 0x04 + 0x02 + 0x10 + 0x08);
  EXPECT_EQ(cellAt(cells, 2, 5), U' ');
}

TEST(BrailleEncoderTest, LinesAcrossThePictureLightEveryCell) {
  PixelBuffer pixels;
  for (int x = 0; x < kPixelWidth; ++x) pixels.set(x, 0, 1);
  for (int y = 0; y < kPicturePixelRows; ++y) pixels.set(7, y, 1);
  const BrailleCells cells = brailleCells(pixels);
  EXPECT_EQ(cellAt(cells, 1, 1), U'\u2800' + 0x01 + 0x08 + 0x10 + 0x20 + 0x80);
  for (int column = 2; column <= kColumns; ++column) EXPECT_EQ(cellAt(cells, 1, column), U'\u2809') << column;
  for (int row = 2; row <= kPictureRows; ++row) EXPECT_EQ(cellAt(cells, row, 1), U'\u28B8') << row;
}

TEST(BrailleEncoderTest, TheTextBandIsNotPartOfThePicture) {
  PixelBuffer pixels;
  for (int x = 0; x < kPixelWidth; ++x) {
    for (int y = kPicturePixelRows; y < kPixelHeight; ++y) pixels.set(x, y, 1);
  }
  for (char32_t c : brailleCells(pixels)) EXPECT_EQ(c, U' ');
}

}  // namespace
}  // namespace meridante
