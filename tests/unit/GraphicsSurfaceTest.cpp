// Tests of the graphics surface: mapping, the line algorithm, styles, clipping, viewport
// border and clearing, and the text rows painted into the picture.
#include "console/GraphicsSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PixelArt.h"
#include "console/Font8x8.h"

namespace meridante {
namespace {

using test::countLit;
using test::paintArt;
using test::pixelArt;

// The decimal digits are those of the floats nearest to two pi and 1.1, not of the exact values,
// so the mapping is tested with single-precision corners widened to double.
constexpr float kTwoPi = 6.2831854820251465F;
constexpr float kWindowHeight = 1.100000023841858F;
// Read from bit 15 down: eight pixels set, then eight left alone, repeating every 16 pixels.
constexpr std::uint16_t kAxisStyle = 0xFF00;

// Scans column by column, so the points come out ordered by x and then y. A list compared with
// this result needs the same order.
std::vector<PixelPoint> litPixels(const PixelBuffer& pixels) {
  std::vector<PixelPoint> lit;
  for (int x = 0; x < kPixelWidth; ++x) {
    for (int y = 0; y < kPixelHeight; ++y) {
      if (pixels.at(x, y) != 0) lit.push_back({x, y});
    }
  }
  return lit;
}

class GraphicsSurfaceTest : public ::testing::Test {
 protected:
  // Starts each test without viewport or world window, with black pixels and absolute pixel
  // coordinates.
  GraphicsSurfaceTest() { surface.reset(); }

  // The sine plot's set-up: bordered viewport and the 2-pi window.
  void setUpPlot() {
    // A failed ASSERT leaves just this helper; the calling test carries on, so its later failures
    // may stem from here.
    ASSERT_TRUE(surface.setViewport({20, 2}, {620, 172}, std::nullopt, 1));
    ASSERT_TRUE(surface.setWorldWindow(0, -kWindowHeight, kTwoPi, kWindowHeight));
  }

  // Declared before the surface, which is bound to it: members are initialised in declaration
  // order. What the surface draws is read back from here.
  PixelBuffer pixels;
  GraphicsSurface surface{pixels};
};

TEST_F(GraphicsSurfaceTest, ResetGivesABlackScreenAndTheCentreAsLastPoint) {
  // Lit directly, in addition to the border, so that reset has to blank pixels the surface did not
  // draw itself.
  pixels.set(5, 5, 1);
  setUpPlot();
  surface.reset();
  EXPECT_EQ(countLit(pixels), 0);
  EXPECT_FALSE(surface.hasViewport());
  EXPECT_EQ(surface.lastPoint(), (PixelPoint{320, 100}));
  // No window and no viewport: coordinates are absolute pixels, the whole screen drawable.
  EXPECT_EQ(surface.toPixel({639, 199}), (PixelPoint{639, 199}));
  surface.drawLine({0, 199}, {639, 199});
  EXPECT_EQ(countLit(pixels), 640);
}

struct LineCase {
  const char* name;
  PixelPoint from;
  PixelPoint to;
  std::vector<PixelPoint> expected;
};

// The minor axis steps once the exact line is a quarter pixel past the current row, where plain
// rounding would wait for a half. From (0,0) to (10,3) the slope is 0.3: x = 1 gives 0.3 and steps
// to 1, x = 4 gives 1.2 and stays at 1, x = 5 gives 1.5 and steps to 2.
TEST_F(GraphicsSurfaceTest, LinesStepTheMinorAxisAQuarterPixelEarly) {
  const std::vector<LineCase> cases = {
      {"shallow", {0, 0}, {4, 1}, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {"longer shallow",
       {0, 0},
       {10, 3},
       {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}, {9, 3}, {10, 3}}},
      {"steep, the same with the axes swapped", {0, 0}, {1, 4}, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {"rising to the right", {0, 4}, {4, 3}, {{0, 4}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
      {"diagonal", {2, 2}, {5, 5}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"vertical", {7, 3}, {7, 0}, {{7, 0}, {7, 1}, {7, 2}, {7, 3}}},
      {"one point", {9, 9}, {9, 9}, {{9, 9}}},
  };
  for (const LineCase& c : cases) {
    // Both directions must light the same pixels, so the stepping has to start from the same end
    // however the line is given. The last point does depend on the direction: it is the second
    // argument.
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reversed ? ", given right to left" : ""));
      surface.reset();
      const PixelPoint a = reversed ? c.to : c.from;
      const PixelPoint b = reversed ? c.from : c.to;
      surface.drawLine({static_cast<double>(a.x), static_cast<double>(a.y)},
                       {static_cast<double>(b.x), static_cast<double>(b.y)});
      std::vector<PixelPoint> expected = c.expected;
      // Puts the list into the order of litPixels, so a case may name its pixels in any order.
      std::sort(expected.begin(), expected.end(),
                [](PixelPoint p, PixelPoint q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
      EXPECT_EQ(litPixels(pixels), expected);
      EXPECT_EQ(surface.lastPoint(), b);
    }
  }
}

// The window's 2.2 units cover 170 pixel steps, about 77.27 each, with world y growing upwards.
// For y = 1 that is 87 - 77.27 = 9.73, rounded to 10; for y = -1 it is 164.27, rounded to 164.
TEST_F(GraphicsSurfaceTest, WorldWindowMapsThePlotsPoints) {
  setUpPlot();
  EXPECT_EQ(surface.toPixel({kTwoPi, 0}), (PixelPoint{620, 87}));
  EXPECT_EQ(surface.toPixel({0, 0}), (PixelPoint{20, 87}));
  EXPECT_EQ(surface.toPixel({0, 1}), (PixelPoint{20, 10}));
  EXPECT_EQ(surface.toPixel({0, -1}), (PixelPoint{20, 164}));
  EXPECT_EQ(surface.toPixel({0, kWindowHeight}), (PixelPoint{20, 2}));
  EXPECT_EQ(surface.toPixel({kTwoPi, -kWindowHeight}), (PixelPoint{620, 172}));
}

TEST_F(GraphicsSurfaceTest, WorldCornersAreSortedAndAWindowFollowsALaterViewport) {
  // Both corners are swapped compared with setUpPlot, and so are the viewport's below; the mapping
  // must not turn over. The window is set first, so it has to be kept in world units and scaled
  // again when the viewport arrives.
  ASSERT_TRUE(surface.setWorldWindow(kTwoPi, kWindowHeight, 0, -kWindowHeight));
  // Before a viewport the window spans the whole screen: 639 x 199 pixels.
  EXPECT_EQ(surface.toPixel({kTwoPi, -kWindowHeight}), (PixelPoint{639, 199}));
  ASSERT_TRUE(surface.setViewport({620, 172}, {20, 2}, std::nullopt, std::nullopt));
  EXPECT_EQ(surface.toPixel({kTwoPi, 0}), (PixelPoint{620, 87}));
  EXPECT_EQ(surface.toPixel({0, 1}), (PixelPoint{20, 10}));
}

TEST_F(GraphicsSurfaceTest, MappingRoundsHalvesToEven) {
  // A window of 639 units over 639 pixels: each unit one pixel, so halves stay halves.
  ASSERT_TRUE(surface.setWorldWindow(0, 0, 639, 199));
  EXPECT_EQ(surface.toPixel({0.5, 199}).x, 0);
  EXPECT_EQ(surface.toPixel({1.5, 199}).x, 2);
  EXPECT_EQ(surface.toPixel({2.5, 199}).x, 2);
  EXPECT_EQ(surface.toPixel({3.5, 198.5}), (PixelPoint{4, 0}));
  EXPECT_EQ(surface.toPixel({3.5, 197.5}), (PixelPoint{4, 2}));
}

TEST_F(GraphicsSurfaceTest, TheDashedAxisStartsAtItsLeftEnd) {
  setUpPlot();
  // Drawn from right to left, so a pattern started at the first point given would be out of phase:
  // the 601 pixels are not a multiple of 16.
  surface.drawLine({kTwoPi, 0}, {0, 0}, 1, kAxisStyle);
  for (int x = 20; x <= 620; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(pixels.at(x, 87), (x - 20) % 16 < 8 ? 1 : 0);
  }
  // x = 600 is 580 pixels from the left end, and 580 % 16 = 4, so four lit pixels remain of that
  // dash. The last two characters are the dark pixel at x = 620 and the border at x = 621.
  EXPECT_EQ(pixelArt(pixels, 600, 87, 22, 1)[0], "####........########.#");
  EXPECT_EQ(surface.lastPoint(), (PixelPoint{20, 87}));
  // Only the axis and the border are lit.
  EXPECT_EQ(countLit(pixels), 1548 + 38 * 8);
}

TEST_F(GraphicsSurfaceTest, AStyledLineSetsTheSamePixelsInEitherDirection) {
  PixelBuffer other;
  GraphicsSurface reversed{other};
  reversed.reset();
  surface.drawLine({20, 87}, {620, 87}, 1, kAxisStyle);
  reversed.drawLine({620, 87}, {20, 87}, 1, kAxisStyle);
  EXPECT_EQ(pixels, other);
  // A sloping line with an irregular pattern, whose bits differ when read backwards, so a style
  // applied from the wrong end would show.
  surface.drawLine({3, 5}, {200, 60}, 1, 0xF0F3);
  reversed.drawLine({200, 60}, {3, 5}, 1, 0xF0F3);
  EXPECT_EQ(pixels, other);
}

TEST_F(GraphicsSurfaceTest, EachLineStartsTheStyleAfresh) {
  surface.drawLine({0, 10}, {40, 10}, 1, kAxisStyle);
  // Starts at the last point, (40,10). The first line leaves that pixel dark, as 40 % 16 = 8, and
  // the fresh pattern lights it; hence the run of sixteen from x = 32 to 47.
  surface.drawLineTo({80, 10}, 1, kAxisStyle);
  EXPECT_EQ(pixelArt(pixels, 0, 10, 81, 1)[0],
            "########........########........################........########........########.");
  // A style whose bit 15 is clear leaves the first pixel alone, even of a one-point line.
  surface.reset();
  surface.drawLine({5, 5}, {5, 5}, 1, 0x7FFF);
  EXPECT_EQ(countLit(pixels), 0);
}

TEST_F(GraphicsSurfaceTest, ALineFromTheLastPointToItselfSetsOnePixel) {
  setUpPlot();
  surface.clearViewport();
  surface.drawLine({kTwoPi, 0}, {0, 0}, 1, kAxisStyle);
  surface.clearViewport();
  // Clearing moves the last point from the axis's end back to the viewport's centre. The next line
  // must therefore set it to the origin again, or drawLineTo would draw half the axis.
  EXPECT_EQ(surface.lastPoint(), (PixelPoint{320, 87}));
  surface.drawLine({0, 0}, {0, 0});
  surface.drawLineTo({0, 0});
  EXPECT_EQ(countLit(pixels), 1548 + 1);
  EXPECT_EQ(pixels.at(20, 87), 1);
}

TEST_F(GraphicsSurfaceTest, ColorZeroDrawsBlack) {
  ASSERT_TRUE(surface.setViewport({10, 10}, {20, 20}, 1, std::nullopt));
  // With a viewport but no world window, coordinates count pixels from its top-left corner and y
  // grows downwards: (0,5) is pixel (10,15).
  surface.drawLine({0, 5}, {10, 5}, 0);
  EXPECT_EQ(pixelArt(pixels, 9, 15, 13, 1)[0], ".............");
  EXPECT_EQ(pixelArt(pixels, 9, 14, 13, 1)[0], ".###########.");
}

TEST_F(GraphicsSurfaceTest, TheBorderLiesOnePixelOutsideTheViewport) {
  ASSERT_TRUE(surface.setViewport({20, 2}, {620, 172}, std::nullopt, 1));
  EXPECT_TRUE(surface.hasViewport());
  // The top and bottom edges run from x = 19 to 621, 603 pixels each with the corners. The sides
  // add y = 2 to 172, 171 pixels each.
  EXPECT_EQ(countLit(pixels), 2 * 603 + 2 * 171);
  for (int x = 19; x <= 621; ++x) {
    EXPECT_EQ(pixels.at(x, 1), 1);
    EXPECT_EQ(pixels.at(x, 173), 1);
  }
  for (int y = 1; y <= 173; ++y) {
    EXPECT_EQ(pixels.at(19, y), 1);
    EXPECT_EQ(pixels.at(621, y), 1);
  }
  EXPECT_EQ(surface.lastPoint(), (PixelPoint{320, 87}));
  // The origin is the top-left corner, and that pixel is inside.
  surface.drawLine({0, 0}, {0, 0});
  EXPECT_EQ(pixels.at(20, 2), 1);
}

TEST_F(GraphicsSurfaceTest, ABorderAtTheScreensEdgeIsCutByTheScreen) {
  // All four edges fall outside the screen, so nothing is lit.
  ASSERT_TRUE(surface.setViewport({0, 0}, {639, 199}, std::nullopt, 1));
  EXPECT_EQ(countLit(pixels), 0);
  // The right edge at x = 4 and the bottom edge at y = 3 are on the screen. With the 4 x 3 fill
  // they make a lit block of 5 x 4.
  ASSERT_TRUE(surface.setViewport({0, 0}, {3, 2}, 1, 1));
  EXPECT_EQ(pixelArt(pixels, 0, 0, 6, 5), (std::vector<std::string>{"#####.", "#####.", "#####.", "#####.", "......"}));
  EXPECT_EQ(surface.lastPoint(), (PixelPoint{2, 1}));
}

TEST_F(GraphicsSurfaceTest, LinesAreClippedToTheViewport) {
  ASSERT_TRUE(surface.setViewport({10, 10}, {20, 20}, std::nullopt, std::nullopt));
  // Across the whole width, well beyond both sides.
  surface.drawLine({-50, 3}, {700, 3});
  EXPECT_EQ(pixelArt(pixels, 9, 13, 13, 1)[0], ".###########.");
  EXPECT_EQ(countLit(pixels), 11);

  // A diagonal through two corners: its crossings are whole pixels.
  surface.clearViewport();
  // In absolute pixels this runs from (40,40) to (-10,-10).
  surface.drawLine({30, 30}, {-20, -20});
  EXPECT_EQ(countLit(pixels), 11);
  for (int k = 10; k <= 20; ++k) EXPECT_EQ(pixels.at(k, k), 1);

  // Past a corner without touching the viewport, and wholly on one side of it.
  surface.clearViewport();
  // On this line x + y is -8 throughout, while inside the viewport both are at least 0. Its
  // bounding box does overlap the viewport, so comparing the ends with single sides cannot reject
  // it.
  surface.drawLine({-10, 2}, {2, -10});
  surface.drawLine({-5, 0}, {-1, 10});
  EXPECT_EQ(countLit(pixels), 0);

  // The last point is the second point, clipped or not.
  EXPECT_EQ(surface.lastPoint(), (PixelPoint{9, 20}));
}

TEST_F(GraphicsSurfaceTest, ClippedEndsAreRoundedToWholePixels) {
  ASSERT_TRUE(surface.setViewport({10, 10}, {20, 20}, std::nullopt, std::nullopt));
  // From (5, 10) to (25, 20): it crosses x = 10 at y = 12.5 and x = 20 at y = 17.5.
  surface.drawLine({-5, 0}, {15, 10});
  PixelBuffer expected;
  GraphicsSurface reference{expected};
  reference.reset();
  // The halves go up here, 12.5 to 13 and 17.5 to 18, whereas toPixel would round 12.5 to 12. The
  // reference has no viewport, so it takes absolute pixels and does no clipping at these ends.
  reference.drawLine({10, 13}, {20, 18});
  EXPECT_EQ(pixels, expected);

  surface.clearViewport();
  surface.drawLine({15, 10}, {-5, 0});
  EXPECT_EQ(pixels, expected);
}

TEST_F(GraphicsSurfaceTest, TheStyleStartsAtTheClippedLeftEnd) {
  ASSERT_TRUE(surface.setViewport({10, 10}, {40, 20}, std::nullopt, std::nullopt));
  // The unclipped left end is x = -10. A style counted from there would be 20 pixels along at x =
  // 10, in the middle of a dash; the expected row begins a full dash at x = 10.
  surface.drawLine({50, 5}, {-20, 5}, 1, kAxisStyle);
  EXPECT_EQ(pixelArt(pixels, 9, 15, 33, 1)[0], ".########........########........");
}

TEST_F(GraphicsSurfaceTest, FarAwayPointsStillClip) {
  ASSERT_TRUE(surface.setViewport({10, 10}, {20, 20}, std::nullopt, std::nullopt));
  // 1e30 does not fit an int, and converting it would be undefined behaviour, so the ends cannot
  // simply be cast to pixels before clipping.
  surface.drawLine({-1e30, 5}, {1e30, 5});
  EXPECT_EQ(countLit(pixels), 11);
}

TEST_F(GraphicsSurfaceTest, AFillPaintsTheViewport) {
  ASSERT_TRUE(surface.setViewport({1, 1}, {3, 2}, 1, std::nullopt));
  EXPECT_EQ(pixelArt(pixels, 0, 0, 5, 4), (std::vector<std::string>{".....", ".###.", ".###.", "....."}));
}

TEST_F(GraphicsSurfaceTest, RefusedArgumentsChangeNothing) {
  setUpPlot();
  // Moves the last point away from the centre, so that a refused call which recentred it would be
  // noticed.
  surface.drawLine({1, 0}, {2, 0});
  const PixelBuffer before = pixels;
  const PixelPoint last = surface.lastPoint();
  // In order: no width, no height, neither, then one corner beyond the left, right, top and bottom
  // of the screen.
  const std::vector<std::pair<PixelPoint, PixelPoint>> refused = {
      {{20, 2}, {20, 172}}, {{20, 2}, {620, 2}}, {{5, 5}, {5, 5}},   {{-1, 2}, {620, 172}},
      {{20, 2}, {640, 172}}, {{20, -1}, {620, 172}}, {{20, 2}, {620, 200}},
  };
  for (const auto& [a, b] : refused) {
    // Asks for a fill and a border, so a call that painted before checking its corners would
    // change the pixels.
    EXPECT_FALSE(surface.setViewport(a, b, 1, 1));
  }
  EXPECT_FALSE(surface.setWorldWindow(1, 0, 1, 5));
  EXPECT_FALSE(surface.setWorldWindow(0, 2, 5, 2));
  EXPECT_EQ(pixels, before);
  EXPECT_EQ(surface.lastPoint(), last);
  EXPECT_EQ(surface.toPixel({kTwoPi, 0}), (PixelPoint{620, 87}));

  // A refused viewport before any viewport leaves none set.
  surface.reset();
  EXPECT_FALSE(surface.setViewport({0, 0}, {0, 10}, std::nullopt, std::nullopt));
  EXPECT_FALSE(surface.hasViewport());
}

TEST_F(GraphicsSurfaceTest, ClearingTheViewportKeepsTheBorderAndTheTextRows) {
  setUpPlot();
  for (int column = 1; column <= 80; ++column) {
    surface.paintGlyph(23, column, 'A');
    surface.paintGlyph(24, column, 'g');
    surface.paintGlyph(25, column, '#');
  }
  // Copied after the border and text but before the curves: exactly what clearing must leave. Text
  // row 23 begins at pixel row 176, below the border's last row, 173.
  PixelBuffer expected = pixels;
  surface.drawLine({kTwoPi, 0}, {0, 0}, 1, kAxisStyle);
  surface.drawLine({0, 1}, {kTwoPi, -1});
  surface.drawLine({0, -kWindowHeight}, {kTwoPi, kWindowHeight});
  EXPECT_NE(pixels, expected);
  surface.clearViewport();
  EXPECT_EQ(pixels, expected);
  EXPECT_EQ(surface.lastPoint(), (PixelPoint{320, 87}));
}

TEST_F(GraphicsSurfaceTest, ClearingWithoutAViewportClearsTheWholePicture) {
  surface.drawLine({0, 0}, {639, 199});
  surface.paintGlyph(25, 80, 'X');
  surface.clearViewport();
  EXPECT_EQ(countLit(pixels), 0);
  EXPECT_EQ(surface.lastPoint(), (PixelPoint{320, 100}));
}

TEST_F(GraphicsSurfaceTest, APaintedGlyphRepaintsItsWholeCell) {
  // Lights pixels that the glyph leaves dark, so painting has to write black as well as set the
  // ink.
  paintArt(pixels, 8, 0, {"########", "########"});
  surface.paintGlyph(1, 2, 'T');
  const auto& glyph = glyphBitmap('T');
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      // Bit 7 of a glyph row is its leftmost pixel. Column 2 starts at x = 8, since columns count
      // from 1 and are 8 pixels wide.
      EXPECT_EQ(pixels.at(8 + c, r), (glyph[static_cast<std::size_t>(r)] >> (7 - c)) & 1) << r << "," << c;
    }
  }
  // Spells out the shape, because the loop above would also pass with a wrong glyph in the font
  // table.
  EXPECT_EQ(pixelArt(pixels, 8, 0, 8, 3), (std::vector<std::string>{".#####..", "...#....", "...#...."}));
  // The last cell of the screen, and a blank that clears what was under it.
  pixels.set(639, 199, 1);
  surface.paintGlyph(25, 80, ' ');
  EXPECT_EQ(pixels.at(639, 199), 0);
}

TEST_F(GraphicsSurfaceTest, ScrollingTheTextBandMovesOnlyItsPixelRows) {
  for (int column = 1; column <= 80; ++column) {
    surface.paintGlyph(22, column, 'a');
    surface.paintGlyph(23, column, 'b');
    surface.paintGlyph(24, column, 'c');
    surface.paintGlyph(25, column, 'd');
  }
  PixelBuffer expected;
  GraphicsSurface reference{expected};
  reference.reset();
  for (int column = 1; column <= 80; ++column) {
    reference.paintGlyph(22, column, 'a');
    reference.paintGlyph(23, column, 'c');
    // Row 24 is left out on purpose: its text moves up to row 23, and the row it leaves becomes
    // blank.
    reference.paintGlyph(25, column, 'd');
  }
  surface.scrollTextRows(23, 24);
  EXPECT_EQ(pixels, expected);

  // A band of one row only clears it; clearTextRows clears its rows and no others.
  surface.scrollTextRows(22, 22);
  reference.clearTextRows(22, 22);
  EXPECT_EQ(pixels, expected);
  // Row 22 is already blank from the one-row scroll, so clearing these three leaves nothing lit.
  surface.clearTextRows(23, 25);
  EXPECT_EQ(countLit(pixels), 0);
}

}  // namespace
}  // namespace meridante
