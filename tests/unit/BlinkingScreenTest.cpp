// The blinking screen over time: the Terminal style untouched, the program's toggles when due.
#include <gtest/gtest.h>

#include "console/terminal/Blinking.h"

namespace meridante {
namespace {

// Adding 16 to foreground 14 marks the cell as blinking: the tests expect 14 on 1 while it shows
// and 1 on 1 while it is hidden.
constexpr std::uint8_t kBlinkingYellowOnBlue = attributeOf(14 + 16, 1);

ScreenState screenWithABlinkingCell() {
  ScreenState screen;
  screen.cell(21, 29) = Cell{'*', kBlinkingYellowOnBlue};
  return screen;
}

TEST(BlinkingScreen, TheTerminalStyleShowsTheScreenItselfAndNeverWakes) {
  const ScreenState screen = screenWithABlinkingCell();
  BlinkingScreen blink(BlinkStyle::Terminal, 1000);
  // Comparing addresses, not contents, proves that the caller's own screen comes back; an equal
  // copy would fail.
  EXPECT_EQ(&blink.show(screen, 1300), &screen);
  EXPECT_FALSE(blink.untilToggle(screen, 1300));
  EXPECT_FALSE(blink.toggled(1300));
}

TEST(BlinkingScreen, TheProgramStyleTogglesFromTheStartAndWakesForEachToggle) {
  const ScreenState screen = screenWithABlinkingCell();
  BlinkingScreen blink(BlinkStyle::Program, 1000);
  EXPECT_EQ(blink.show(screen, 1000).cell(21, 29).attr, attributeOf(14, 1));
  EXPECT_EQ(blink.untilToggle(screen, 1000), kBlinkToggleMs);
  EXPECT_FALSE(blink.toggled(1000 + kBlinkToggleMs - 1));
  EXPECT_TRUE(blink.toggled(1000 + kBlinkToggleMs));
  EXPECT_EQ(blink.show(screen, 1000 + kBlinkToggleMs).cell(21, 29).attr, attributeOf(1, 1));
  // The same moment was due before show() drew the new phase, so a toggle is reported once and
  // does not wake the caller again.
  EXPECT_FALSE(blink.toggled(1000 + kBlinkToggleMs));
  // Toggles are counted from the start at 1000, not from the last call: 100 ms into the second
  // phase, the next one is kBlinkToggleMs - 100 away.
  EXPECT_EQ(blink.untilToggle(screen, 1000 + kBlinkToggleMs + 100), kBlinkToggleMs - 100);
}

TEST(BlinkingScreen, NothingBlinkingNeedsNoCopyAndNoWake) {
  const ScreenState steady;
  for (const BlinkStyle style : {BlinkStyle::Program, BlinkStyle::Off}) {
    BlinkingScreen blink(style, 0);
    EXPECT_EQ(&blink.show(steady, 5), &steady);
    EXPECT_FALSE(blink.untilToggle(steady, 5));
  }
  BlinkingScreen off(BlinkStyle::Off, 0);
  const ScreenState screen = screenWithABlinkingCell();
  // Off turns the blinking colour into its steady one, so this show() does change the cell, unlike
  // those in the loop above.
  EXPECT_EQ(off.show(screen, 300).cell(21, 29).attr, attributeOf(14, 1));
  EXPECT_FALSE(off.untilToggle(screen, 300)) << "steady cells need no toggles";
}

}  // namespace
}  // namespace meridante
