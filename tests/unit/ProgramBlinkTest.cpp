// Blinking drawn by the program: the phase and the next toggle by the time, and the cells each style shows.
#include <gtest/gtest.h>

#include "console/terminal/Blinking.h"

namespace meridante {
namespace {

TEST(ProgramBlink, PhasesAlternateEvery267Milliseconds) {
  struct Case {
    std::int64_t sinceMs;
    bool shown;
    std::int64_t untilToggle;
  };
  // The values sit on both sides of a toggle: 266 is the last shown millisecond, 267 the first
  // hidden one. 10 * 267 + 5 is 5 ms into an even period, so shown, with 267 - 5 = 262 left.
  for (const Case& c : {Case{0, true, 267}, Case{1, true, 266}, Case{266, true, 1}, Case{267, false, 267},
                        Case{533, false, 1}, Case{534, true, 267}, Case{10 * 267 + 5, true, 262}}) {
    SCOPED_TRACE(c.sinceMs);
    EXPECT_EQ(blinkShown(c.sinceMs), c.shown);
    EXPECT_EQ(untilNextBlinkToggle(c.sinceMs), c.untilToggle);
  }
}

TEST(ProgramBlink, AWaitUntilTheToggleLandsInTheOtherPhase) {
  // Three periods cover the toggle from shown to hidden and back.
  for (std::int64_t since = 0; since < 3 * kBlinkToggleMs; since += 7) {
    SCOPED_TRACE(since);
    EXPECT_NE(blinkShown(since), blinkShown(since + untilNextBlinkToggle(since)));
  }
}

TEST(ProgramBlink, EachStyleShowsTheBlinkingCellsItsWay) {
  ScreenState screen;
  screen.cell(1, 1) = Cell{'A', attributeOf(14 + 16, 1)};  // blinking yellow on blue
  screen.cell(1, 2) = Cell{'B', attributeOf(14, 1)};       // steady
  EXPECT_TRUE(hasBlinkingCells(screen));

  struct Case {
    BlinkStyle style;
    bool shown;
    std::uint8_t blinkingAttr;
  };
  // Terminal and Off are given the hidden phase, which must not hide their letter. Program hides
  // it by drawing the foreground in the background's color, 1 on 1, keeping the character.
  for (const Case& c :
       {Case{BlinkStyle::Terminal, false, attributeOf(14 + 16, 1)}, Case{BlinkStyle::Off, false, attributeOf(14, 1)},
        Case{BlinkStyle::Program, true, attributeOf(14, 1)}, Case{BlinkStyle::Program, false, attributeOf(1, 1)}}) {
    SCOPED_TRACE(static_cast<int>(c.style) * 2 + c.shown);
    // applyBlink changes the cells in place, so each case starts from a fresh copy that still
    // blinks.
    ScreenState styled = screen;
    applyBlink(styled, c.style, c.shown);
    EXPECT_EQ(styled.cell(1, 1), (Cell{'A', c.blinkingAttr}));
    EXPECT_EQ(styled.cell(1, 2), screen.cell(1, 2));
    EXPECT_EQ(hasBlinkingCells(styled), c.style == BlinkStyle::Terminal);
  }
}

}  // namespace
}  // namespace meridante
