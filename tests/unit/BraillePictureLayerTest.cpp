// Tests of the braille picture layer: the picture's cells in the frame, and through the renderer
// only the cells that changed.
#include <gtest/gtest.h>

#include <string>

#include "EmulatedTerminal.h"
#include "PixelArt.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/PictureLayers.h"
#include "console/terminal/Renderer.h"

namespace meridante {
namespace {

using test::paintNoise;

constexpr TerminalSize kFullSize{kColumns, kRows};

ScreenState graphicsScreen() {
  ScreenState screen;
  screen.mode = ScreenMode::Graphics;
  screen.cells.fill(Cell{' ', 0x0F});
  screen.cell(23, 20) = Cell{'N', 0x0F};
  return screen;
}

TEST(BraillePictureLayer, RowsOneToTwentyTwoBecomeThePicturesCellsWhiteOnBlack) {
  BraillePictureLayer layer;
  ScreenState screen = graphicsScreen();
  paintNoise(screen.pixels, 5);
  screen.cell(3, 3) = Cell{'X', 0x0F};  // text in the picture's rows shows through its pixels only
  TerminalFrame frame = frameFromCells(screen);
  const TerminalFrame before = frame;
  EXPECT_EQ(layer.show(screen, frame, kFullSize, true), "");
  const BrailleCells cells = brailleCells(screen.pixels);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    if (i < cells.size()) {
      EXPECT_EQ(frame[i], (TerminalCell{cells[i], 0x0F})) << "cell " << i;
    } else {
      EXPECT_EQ(frame[i], before[i]) << "cell " << i;
    }
  }
  EXPECT_EQ(layer.remove(), "");
  EXPECT_FALSE(layer.removalErasesText());
}

TEST(BraillePictureLayer, AChangedPixelSendsOnlyItsCell) {
  BraillePictureLayer layer;
  Renderer renderer(ColorMode::TrueColor);
  EmulatedTerminal terminal(kRows, kColumns);
  ScreenState screen = graphicsScreen();
  for (int x = 20; x <= 620; ++x) screen.pixels.set(x, 87, 1);
  auto present = [&] {
    TerminalFrame frame = frameFromCells(screen);
    layer.show(screen, frame, kFullSize, false);
    const std::string bytes = renderer.render(frame, CursorView{}, screen.clearAttr, kColumns, kRows);
    terminal.write(bytes);
    return bytes;
  };
  present();
  // Pixel row 87 lights the bottom dots of text row 11, x = 20 the right half of column 3.
  EXPECT_EQ(terminal.glyph(11, 3), U'\u2880');
  EXPECT_EQ(terminal.glyph(11, 4), U'\u28C0');
  EXPECT_EQ(terminal.glyph(11, 78), U'\u28C0');
  EXPECT_EQ(present(), "") << "nothing changed";
  screen.pixels.set(100, 0, 1);
  const std::string bytes = present();
  EXPECT_EQ(terminal.glyph(1, 13), U'\u2808');
  EXPECT_NE(bytes.find("\u2808"), std::string::npos);
  EXPECT_LE(bytes.size(), 12U) << "one cell and the move to it";
}

}  // namespace
}  // namespace meridante
