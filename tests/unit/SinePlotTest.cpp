// The sine plot: set-up, axis, curve, the dialogue on rows 23-24 and where each N leads.
#include <gtest/gtest.h>

#include <cstdint>

#include "FakePlatform.h"
#include "PixelArt.h"
#include "SinePlotChecksums.h"
#include "calc/SinePlot.h"
#include "console/ProgramExit.h"
#include "console/terminal/PictureEncoders.h"

namespace meridante {
namespace {

using testing::ConsoleFixture;
using testing::kPlotChecksums;
using testing::PlotChecksum;

constexpr int kAxisPixels = 38 * 8;  // dashes 20-27, 36-43, ..., 612-619

// FNV-1a over the picture's pixel rows 0-175, one byte per pixel, as in SinePlotChecksums.h.
std::uint64_t pictureChecksum(const PixelBuffer& pixels) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (int y = 0; y < kPicturePixelRows; ++y) {
    for (int x = 0; x < kPixelWidth; ++x) {
      hash ^= pixels.at(x, y);
      hash *= 0x100000001b3ULL;
    }
  }
  return hash;
}

std::uint64_t checksumOf(std::string_view typed) {
  for (const PlotChecksum& c : kPlotChecksums) {
    if (c.typed == typed) return c.checksum;
  }
  ADD_FAILURE() << "no checksum for " << typed;
  return 0;
}

int litPixels(const PixelBuffer& pixels, int x1, int y1, int x2, int y2) {
  int lit = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) lit += pixels.at(x, y);
  }
  return lit;
}

// Plots with the typed lines; returns the screen that the plot returned to, or nothing
// when it was still asking (the picture is then the last one drawn).
std::optional<ScreenId> plot(ConsoleFixture& f, std::string_view keys) {
  f.fake.keyboard.type(keys);
  try {
    return runSinePlot(f.console);
  } catch (const testing::KeysExhausted&) {
    return std::nullopt;
  }
}

TEST(SinePlot, OneCycleOverTheDashedAxis) {
  ConsoleFixture f;
  EXPECT_FALSE(plot(f, "1\r"));
  const PixelBuffer& p = f.console.screen().pixels;
  // The axis on row 87 from x = 20: eight pixels on, eight off, the last dash 612-619.
  // Where the curve crosses the axis it lights pixels of its own, so check the dashes
  // away from the crossings at x = 20, 320 and 620.
  for (int x = 40; x < 300; ++x) EXPECT_EQ(p.at(x, 87), ((x - 20) % 16) < 8 ? 1 : 0) << x;
  for (int x = 340; x < 600; ++x) EXPECT_EQ(p.at(x, 87), ((x - 20) % 16) < 8 ? 1 : 0) << x;
  // The curve reaches row 10 (y = 1) and row 164 (y = -1) and never goes beyond them.
  EXPECT_GT(litPixels(p, 20, 10, 620, 10), 0);
  EXPECT_GT(litPixels(p, 20, 164, 620, 164), 0);
  EXPECT_EQ(litPixels(p, 20, 2, 620, 9), 0);
  EXPECT_EQ(litPixels(p, 20, 165, 620, 172), 0);
  // Up first: the top is in the left half, the bottom in the right half.
  EXPECT_GT(litPixels(p, 20, 10, 320, 10), 0);
  EXPECT_EQ(litPixels(p, 320, 10, 620, 10), 0);
  EXPECT_GT(litPixels(p, 320, 164, 620, 164), 0);
  // The border one pixel outside the viewport.
  for (int x = 19; x <= 621; ++x) EXPECT_EQ(p.at(x, 1) & p.at(x, 173), 1) << x;
  for (int y = 1; y <= 173; ++y) EXPECT_EQ(p.at(19, y) & p.at(621, y), 1) << y;
  // The left end, x = 19 to 41: the border, the axis's first dash from x = 20 on row 87, and the
  // curve rising from the axis's first pixel, about four rows for every five columns.
  const std::vector<std::string> leftEnd = {
      "#............#.........",  // 77
      "#...........#..........",  // 78
      "#..........##..........",  // 79
      "#.........#............",  // 80
      "#........#.............",  // 81
      "#......##..............",  // 82
      "#.....#................",  // 83
      "#....#.................",  // 84
      "#..##..................",  // 85
      "#.#....................",  // 86
      "#########........######",  // 87
      "#......................",  // 88
  };
  EXPECT_EQ(test::pixelArt(p, 19, 77, 23, 12), leftEnd);
}

// The checksums were worked out from the mapping, line and sampling rules alone by
// tests/tools/SinePlotChecksums.cpp, which the test SinePlotChecksumsAreTheDrawingRules runs.
TEST(SinePlot, PicturesMatchTheDrawingRulesWorkedOutApart) {
  for (const PlotChecksum& c : kPlotChecksums) {
    ConsoleFixture f;
    EXPECT_FALSE(plot(f, std::string(c.typed) + "\r")) << c.typed;
    EXPECT_EQ(litPixels(f.console.screen().pixels, 0, 0, 639, kPicturePixelRows - 1), c.lit) << c.typed;
    EXPECT_EQ(pictureChecksum(f.console.screen().pixels), c.checksum) << c.typed;
  }
}

TEST(SinePlot, ZeroOrLessDrawsTheAxisAloneAndLeadsToTheMenu) {
  for (const char* typed : {"0", "-3", ""}) {
    ConsoleFixture f;
    EXPECT_EQ(plot(f, std::string(typed) + "\r"), ScreenId::Menu) << typed;
    const PixelBuffer& p = f.console.screen().pixels;
    EXPECT_EQ(litPixels(p, 20, 2, 620, 172), kAxisPixels) << typed;  // the dashes of row 87
    EXPECT_EQ(litPixels(p, 20, 87, 620, 87), kAxisPixels) << typed;
  }
}

TEST(SinePlot, MoreThan99999CyclesLeadsToTheErrorPage) {
  for (const char* typed : {"1E5", "99999.5", "100000"}) {
    ConsoleFixture f;
    EXPECT_EQ(plot(f, std::string(typed) + "\r"), ScreenId::Error) << typed;
  }
}

TEST(SinePlot, EachPassClearsThePictureAndTheDialogueStaysOnRows23And24) {
  const std::string prompt = "                   Numero de ciclos (0 para sair): ";
  ConsoleFixture asking;
  EXPECT_FALSE(plot(asking, "3\r5\r"));
  EXPECT_EQ(asking.rowText(23), prompt + "5" + std::string(80 - prompt.size() - 1, ' '));
  EXPECT_EQ(asking.rowText(24), prompt + std::string(80 - prompt.size(), ' '));
  EXPECT_EQ(pictureChecksum(asking.console.screen().pixels), checksumOf("5"));  // five cycles only
  ConsoleFixture f;
  EXPECT_EQ(plot(f, "3\r5\r0\r"), ScreenId::Menu);
  EXPECT_EQ(f.rowText(23), prompt + "0" + std::string(80 - prompt.size() - 1, ' '));
  EXPECT_EQ(litPixels(f.console.screen().pixels, 20, 2, 620, 172), kAxisPixels);
  // Nothing of the dialogue was ever written above the band.
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(f.rowText(row), std::string(80, ' ')) << row;
}

// An entry long enough to scroll the prompt out of the band, erased and typed again: the
// new character shows where it is typed, the accepted line stays on row 23 and the next
// prompt stands on row 24.
TEST(SinePlot, AnErasedLongEntryShowsItsNewTextAndTheNextPromptFollowsIt) {
  const std::string prompt = "                   Numero de ciclos (0 para sair): ";
  ConsoleFixture f;
  EXPECT_FALSE(plot(f, std::string(110, '1') + "\x15" + "3\r"));
  EXPECT_EQ(f.rowText(23), std::string(51, ' ') + "3" + std::string(28, ' '));
  EXPECT_EQ(f.rowText(24), prompt + std::string(80 - prompt.size(), ' '));
  EXPECT_GT(litPixels(f.console.screen().pixels, 51 * 8, 176, 51 * 8 + 7, 183), 0);  // the 3, drawn
  EXPECT_EQ(litPixels(f.console.screen().pixels, 0, 176, 51 * 8 - 1, 183), 0);
  EXPECT_EQ(f.console.cursorRow(), 24);
  EXPECT_EQ(f.console.cursorColumn(), 52);
}

TEST(SinePlot, FirstPromptStandsOnRow23AtColumn20) {
  ConsoleFixture f;
  EXPECT_FALSE(plot(f, ""));
  EXPECT_EQ(f.rowText(23).substr(0, 51), "                   Numero de ciclos (0 para sair): ");
  EXPECT_EQ(f.console.cursorRow(), 23);
  EXPECT_EQ(f.console.cursorColumn(), 52);
  EXPECT_EQ(f.console.mode(), ScreenMode::Graphics);
  // A terminal shows the rows above the dialogue as the picture and the dialogue as text.
  EXPECT_EQ(f.console.viewportTop(), kPictureRows + 1);
  EXPECT_EQ(f.console.viewportBottom(), kPictureRows + 2);
}

}  // namespace
}  // namespace meridante
