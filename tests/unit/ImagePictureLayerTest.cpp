// Tests of the kitty and sixel picture layers: when an image goes out, what frames it, what the
// cells under it become, and that the renderer's following moves still land where they should.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "EmulatedTerminal.h"
#include "PixelArt.h"
#include "console/CodePage860.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/PictureLayers.h"
#include "console/terminal/Renderer.h"

namespace meridante {
namespace {

using test::paintNoise;

constexpr TerminalSize kFullSize{kColumns, kRows};
constexpr CellSize kCell{10, 20};

struct LayerCase {
  const char* name;
  std::function<std::unique_ptr<PictureLayer>()> make;
  // The image as it must appear between the cursor moves.
  std::function<std::string(const PixelBuffer&)> image;
  std::string removal;
  bool erasesText;
};

const LayerCase kLayers[] = {
    {"kitty", [] { return std::make_unique<KittyPictureLayer>(); },
     [](const PixelBuffer& p) { return kittyPlaceImage(p, KittyPictureLayer::kImageId, kColumns, kPictureRows); },
     kittyDeleteImage(KittyPictureLayer::kImageId), false},
    {"sixel", [] { return std::make_unique<SixelPictureLayer>(kCell); },
     [](const PixelBuffer& p) { return encodeSixel(p, kCell.width, kCell.height); }, "\x1b[H\x1b[2J", true},
};

// This libvterm shows the body of an APC string as text: the kitty commands are taken out.
std::string withoutApc(std::string bytes) {
  for (std::size_t start; (start = bytes.find("\x1b_")) != std::string::npos;) {
    const std::size_t end = bytes.find("\x1b\\", start);
    bytes.erase(start, end == std::string::npos ? std::string::npos : end + 2 - start);
  }
  return bytes;
}

std::string placed(const std::string& image) { return "\x1b" "7\x1b[H" + image + "\x1b" "8"; }

// A graphics screen with a noisy picture and the dialogue on rows 23-24.
ScreenState plotScreen() {
  ScreenState screen;
  screen.mode = ScreenMode::Graphics;
  screen.cells.fill(Cell{' ', 0x0F});
  paintNoise(screen.pixels, 11);
  const std::string_view prompt = "Numero de ciclos (0 para sair): ";
  for (std::size_t i = 0; i < prompt.size(); ++i) {
    screen.cell(23, 20 + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(prompt[i]), 0x0F};
  }
  screen.cursorRow = 23;
  screen.cursorColumn = 52;
  screen.cursorShape = CursorShape::Underline;
  return screen;
}

// Whether the picture changed is the backend core's to tell (BackendTest); the layer sends one
// image whenever it is told so, and nothing else once its image is shown.
TEST(ImagePictureLayer, OneImageWhenThePictureChangedNoneWhenItDidNot) {
  for (const LayerCase& c : kLayers) {
    SCOPED_TRACE(c.name);
    const auto layer = c.make();
    ScreenState screen = plotScreen();
    TerminalFrame frame = frameFromCells(screen);
    EXPECT_EQ(layer->show(screen, frame, kFullSize, false), placed(c.image(screen.pixels))) << "the first show";

    frame = frameFromCells(screen);
    EXPECT_EQ(layer->show(screen, frame, kFullSize, false), "") << "unchanged";

    screen.pixels.clear();
    for (int x = 20; x < 620; ++x) screen.pixels.set(x, 87 + (x % 40) - 20, 1);
    EXPECT_EQ(layer->show(screen, frame, kFullSize, true), placed(c.image(screen.pixels))) << "a new curve";
    EXPECT_EQ(layer->show(screen, frame, kFullSize, true), placed(c.image(screen.pixels))) << "a full repaint";
  }
}

TEST(ImagePictureLayer, CellsUnderThePictureAreBlankAndTheBandIsLeftAlone) {
  for (const LayerCase& c : kLayers) {
    SCOPED_TRACE(c.name);
    const auto layer = c.make();
    ScreenState screen = plotScreen();
    // Text that scrolled up into the picture's rows is in its pixels; its cells must not show.
    screen.cell(22, 5) = Cell{'X', 0x0F};
    TerminalFrame frame = frameFromCells(screen);
    const TerminalFrame before = frame;
    layer->show(screen, frame, kFullSize, false);
    for (std::size_t i = 0; i < frame.size(); ++i) {
      if (i < static_cast<std::size_t>(kPictureRows) * kColumns) {
        EXPECT_EQ(frame[i], (TerminalCell{U' ', 0x0F})) << "cell " << i;
      } else {
        EXPECT_EQ(frame[i], before[i]) << "cell " << i;
      }
    }
  }
}

TEST(ImagePictureLayer, RemovalTakesTheImageOffOnceAndTheNextDrawSendsItAgain) {
  for (const LayerCase& c : kLayers) {
    SCOPED_TRACE(c.name);
    const auto layer = c.make();
    EXPECT_EQ(layer->removalErasesText(), c.erasesText);
    const ScreenState screen = plotScreen();
    TerminalFrame frame = frameFromCells(screen);
    EXPECT_EQ(layer->remove(), "") << "nothing shown yet";
    layer->show(screen, frame, kFullSize, false);
    EXPECT_EQ(layer->remove(), c.removal);
    EXPECT_EQ(layer->remove(), "");
    EXPECT_EQ(layer->show(screen, frame, kFullSize, false), placed(c.image(screen.pixels))) << "the plot entered again";
  }
}

TEST(ImagePictureLayer, NothingWhileTheTerminalIsTooSmallAndAFullImageWhenItGrowsAgain) {
  for (const LayerCase& c : kLayers) {
    SCOPED_TRACE(c.name);
    const auto layer = c.make();
    ScreenState screen = plotScreen();
    TerminalFrame frame = frameFromCells(screen);
    layer->show(screen, frame, kFullSize, false);
    // The size notice replaces the screen: kitty's image must go, the notice's erase took sixel's.
    const std::string hidden = layer->show(screen, frame, TerminalSize{79, 25}, true);
    EXPECT_EQ(hidden, c.erasesText ? "" : c.removal);
    screen.pixels.set(1, 1, 1);
    EXPECT_EQ(layer->show(screen, frame, TerminalSize{80, 23}, true), "");
    EXPECT_EQ(layer->remove(), "") << "nothing is shown";
    EXPECT_EQ(layer->show(screen, frame, TerminalSize{100, 30}, true), placed(c.image(screen.pixels)));
  }
}

// The renderer's bytes, then the layer's, then the renderer's next diff, read by libvterm: the
// picture's cursor moves must leave the terminal's cursor where the renderer believes it is.
TEST(ImagePictureLayer, TheRenderersFollowingDiffsLandWhereTheyShould) {
  for (const LayerCase& c : kLayers) {
    SCOPED_TRACE(c.name);
    const auto layer = c.make();
    Renderer renderer(ColorMode::TrueColor);
    EmulatedTerminal terminal(kRows, kColumns);
    auto present = [&](const ScreenState& screen, bool full) {
      TerminalFrame frame = frameFromCells(screen);
      const std::string picture = layer->show(screen, frame, kFullSize, full);
      const CursorView cursor{screen.cursorRow, screen.cursorColumn, screen.cursorShape};
      terminal.write(withoutApc(renderer.render(frame, cursor, screen.clearAttr, kColumns, kRows) + picture));
    };
    ScreenState screen = plotScreen();
    present(screen, true);
    // The student types a digit: the echo goes where the cursor was, and the picture changes.
    screen.cell(23, 52) = Cell{'7', 0x0F};
    screen.cursorColumn = 53;
    screen.pixels.set(5, 5, 1);
    present(screen, true);
    screen.cell(23, 53) = Cell{'5', 0x0F};
    screen.cursorColumn = 54;
    present(screen, false);
    EXPECT_EQ(terminal.rowText(23, kColumns), "                   Numero de ciclos (0 para sair): 75");
    EXPECT_EQ(terminal.rowText(1, kColumns), "");
    EXPECT_EQ(terminal.cursorRow(), 23);
    EXPECT_EQ(terminal.cursorColumn(), 54);
    EXPECT_EQ(terminal.scrolledLines(), 0);
  }
}

TEST(SixelPictureLayer, TheImageIsTwentyTwoCellRowsHighSoThatItNeverScrolls) {
  for (const CellSize cell : {CellSize{6, 13}, CellSize{8, 8}, CellSize{9, 17}, CellSize{1, 1}, CellSize{64, 128}}) {
    SCOPED_TRACE(std::to_string(cell.width) + " x " + std::to_string(cell.height));
    SixelPictureLayer layer(cell);
    const ScreenState screen = plotScreen();
    TerminalFrame frame = frameFromCells(screen);
    const std::string bytes = layer.show(screen, frame, kFullSize, false);
    const std::string raster =
        "\"1;1;" + std::to_string(80 * cell.width) + ';' + std::to_string(22 * cell.height) + '#';
    EXPECT_NE(bytes.find(raster), std::string::npos) << bytes.substr(0, 40);
  }
}

}  // namespace
}  // namespace meridante
