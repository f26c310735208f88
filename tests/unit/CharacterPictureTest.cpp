// The picture drawn with characters: strokes to lines, corners, diagonals and specks, and the plot.
#include <gtest/gtest.h>

#include <string>

#include "FakePlatform.h"
#include "PixelArt.h"
#include "calc/SinePlot.h"
#include "console/Utf8.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/PictureLayers.h"

namespace meridante {
namespace {

using test::paintArt;

// Row `row` (from 1) of the cells, columns `first` to `last`, as UTF-8.
std::string cellText(const CharacterCells& cells, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    appendUtf8(text, cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)]);
  }
  return text;
}

// Three rows of five cells: a box with a tee, a cross and two diagonals inside, and below it a
// corner, two short horizontal strokes at different heights and two specks.
TEST(CharacterPicture, StrokesBecomeLinesCornersDiagonalsAndSpecks) {
  PixelBuffer pixels;
  // clang-format off
  paintArt(pixels, 0, 0,
           {
               "........................................",
               "...###################################..",
               "...#...............#.................#..",
               "...#...............#.................#..",
               "...#...............#.................#..",
               "...#...............#.................#..",
               "...#...............#.................#..",
               "...#...............#.................#..",
               "...#...........#...#....#............#..",
               "...#..........#....#.....#...........#..",
               "...#.........#.....#......#..........#..",
               "...#........#......#.......#.........#..",
               "...#.......#....########....#........#..",
               "...#......#........#.........#.......#..",
               "...#.....#.........#..........#......#..",
               "...#....#..........#...........#.....#..",
               "...#...............................##...",
               "...#...............................##...",
               "...#....................................",
               "...#....................................",
               "...#....................................",
               "...#####.######.........................",
               "...........................##...........",
               ".................######....##...........",
           });
  // clang-format on
  const CharacterCells dec = characterCells(pixels, true);
  EXPECT_EQ(cellText(dec, 1, 1, 5), "┌─┬─┐");
  EXPECT_EQ(cellText(dec, 2, 1, 5), "│/┼\\│");
  EXPECT_EQ(cellText(dec, 3, 1, 5), "└⎼⎽.'");
  const CharacterCells ascii = characterCells(pixels, false);
  EXPECT_EQ(cellText(ascii, 1, 1, 5), "+-+-+");
  EXPECT_EQ(cellText(ascii, 2, 1, 5), "|/+\\|");
  EXPECT_EQ(cellText(ascii, 3, 1, 5), "+-_.'");
  EXPECT_EQ(cellText(ascii, 4, 1, 80), std::string(80, ' '));
}

// The plot of one cycle: the viewport's border as a frame, the axis joined to it, and no cell
// with a lit pixel left blank (nor a blank one marked), in either set.
TEST(CharacterPicture, TheSinePlotIsFramedAndNoLitCellIsBlank) {
  testing::ConsoleFixture f;
  f.fake.keyboard.type("1\r");
  try {
    runSinePlot(f.console);
  } catch (const testing::KeysExhausted&) {
  }
  const ScreenState& screen = f.console.screen();
  for (const bool decGraphics : {true, false}) {
    const CharacterCells cells = characterCells(screen.pixels, decGraphics);
    for (int row = 1; row <= kPictureRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        int lit = 0;
        for (int y = 0; y < kCellPixels; ++y) {
          for (int x = 0; x < kCellPixels; ++x) lit += screen.pixels.at((column - 1) * 8 + x, (row - 1) * 8 + y);
        }
        const char32_t c = cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
        EXPECT_EQ(c != U' ', lit > 0) << "row " << row << " column " << column;
      }
    }
  }
  const CharacterCells dec = characterCells(screen.pixels, true);
  EXPECT_EQ(cellText(dec, 1, 3, 5), "┌──");
  EXPECT_EQ(cellText(dec, 1, 77, 78), "─┐");
  EXPECT_EQ(cellText(dec, 11, 3, 3), "├");
  EXPECT_EQ(cellText(dec, 22, 3, 4), "└─");
  EXPECT_EQ(cellText(dec, 22, 77, 78), "─┘");
  const CharacterCells ascii = characterCells(screen.pixels, false);
  EXPECT_EQ(cellText(ascii, 1, 1, 80), "  +" + std::string(74, '-') + "+  ");
  EXPECT_EQ(cellText(ascii, 22, 1, 80), "  +" + std::string(74, '-') + "+  ");

  // The layer writes them over rows 1-22 in the picture's colors and leaves the text band.
  CharacterPictureLayer layer(true);
  TerminalFrame frame = frameFromCells(screen);
  const TerminalFrame before = frame;
  EXPECT_EQ(layer.show(screen, frame, TerminalSize{kColumns, kRows}, true), "");
  for (std::size_t i = 0; i < frame.size(); ++i) {
    EXPECT_EQ(frame[i], (i < dec.size() ? TerminalCell{dec[i], kPictureAttr} : before[i])) << "cell " << i;
  }
}

}  // namespace
}  // namespace meridante
