// The console's output rules: fits rule, pending column, scrolling, tabs, clears, colors, modes.
#include <gtest/gtest.h>

#include <string>

#include "FakePlatform.h"
#include "console/ProgramExit.h"

namespace meridante {
namespace {

using testing::ConsoleFixture;

// Prints to, moves and recolors one console on fake devices, then compares the cursor, attribute
// and cell contents with expected values. GoogleTest builds a new object for each test, so every
// case starts from start-up colors with the cursor at row 1, column 1. Column 81 stands for the
// pending state: the row is full, but the move to the next one waits for more output. Keys are
// scripted into the fake keyboard before the call that reads them, and the fake display counts the
// frames presented.
class TextConsoleTest : public ::testing::Test, public ConsoleFixture {
 protected:
  void at(int row, int column) { console.setCursor(row, column); }
  void expectCursor(int row, int column) {
    EXPECT_EQ(console.cursorRow(), row);
    EXPECT_EQ(console.cursorColumn(), column);
  }
};

TEST_F(TextConsoleTest, EightyCharacterRowAndNewLineAdvanceExactlyOneRow) {
  console.printText(std::string(80, 'x'), true);
  expectCursor(2, 1);
  console.printText(std::string(80, 'y'));
  expectCursor(2, 81);  // pending
  // The empty item with a new line uses up the pending move, so the cursor goes from 2,81 to 3,1
  // and no blank row is left between.
  console.printText("", true);
  expectCursor(3, 1);
  EXPECT_EQ(rowText(2), std::string(80, 'y'));
}

TEST_F(TextConsoleTest, TwentyThreeFullRowsEndAtRow24WithoutScrolling) {
  for (int i = 0; i < 23; ++i) console.printText(std::string(80, static_cast<char>('A' + i)), true);
  expectCursor(24, 1);
  EXPECT_EQ(rowText(1), std::string(80, 'A'));
  EXPECT_EQ(rowText(23), std::string(80, 'W'));
}

TEST_F(TextConsoleTest, RunThatDoesNotFitMovesWholeToTheNextRow) {
  struct Case {
    int length;
    int endRow;
    int endColumn;
  };
  // From column 60, 21 columns are left (60 to 80). A run of 30 moves to row 2 and ends at 31, a
  // run of 21 fits exactly and leaves the pending state, and an empty run moves nothing.
  for (const Case c : {Case{30, 2, 31}, Case{21, 1, 81}, Case{0, 1, 60}}) {
    console.clearScreen();
    at(1, 60);
    console.printText(std::string(static_cast<std::size_t>(c.length), 'r'));
    expectCursor(c.endRow, c.endColumn);
  }
  // The 30-character run starts at column 1 of row 2, not split.
  console.clearScreen();
  at(1, 60);
  console.printText(std::string(30, 'r'));
  EXPECT_EQ(rowText(1), std::string(80, ' '));
  EXPECT_EQ(rowText(2).substr(0, 31), std::string(30, 'r') + ' ');
}

TEST_F(TextConsoleTest, AnyItemInThePendingStateStartsOnTheNextRow) {
  at(5, 81);
  console.printText("a");
  expectCursor(6, 2);
}

TEST_F(TextConsoleTest, TextLongerThanARowWrapsCharacterByCharacter) {
  // No row can hold 100 characters, so moving the run whole would not help: 80 fill row 1 and 20
  // go on row 2, which leaves column 21.
  console.printText(std::string(100, 'w'));
  expectCursor(2, 21);
}

TEST_F(TextConsoleTest, NewLineOnRow24ScrollsOnlyTheViewportAndPaintsTheNewRow) {
  console.setColor(7, 1);
  console.clearScreen();
  console.printText("top", true);
  at(25, 1);
  console.setColor(12, 1);  // row 25 is written only by putting the cursor there
  console.putCharacter('Z');
  console.setColor(14, 1);
  at(24, 1);
  console.printText("last", true);
  expectCursor(24, 1);
  EXPECT_EQ(rowText(1).substr(0, 3), "   ");  // "top" scrolled away
  EXPECT_EQ(rowText(23).substr(0, 4), "last");
  // rowAttrs shows the foreground as a hex digit here: color 14 gives E. The 7 of the earlier
  // clear would show if the new row kept the old colors.
  EXPECT_EQ(rowAttrs(24), std::string(80, 'E'));  // the new row in the current colors
  EXPECT_EQ(rowText(25)[0], 'Z');
}

TEST_F(TextConsoleTest, NewLineWithTheCursorOnRow25ScrollsAndLandsOnRow24) {
  // Row 25 lies outside the viewport of rows 1 to 24, so the new line must not step to a row 26.
  at(25, 10);
  console.newLine();
  expectCursor(24, 1);
}

TEST_F(TextConsoleTest, NewLinePaintsNothing) {
  console.setColor(7, 1);
  at(3, 10);
  console.newLine();
  // The dots stand for cells still in the start-up colors; a row painted with 7 on 1 would read as
  // 7s.
  EXPECT_EQ(rowAttrs(3), std::string(80, '.'));
}

TEST_F(TextConsoleTest, ClearScreenBlanksAll25RowsInTheCurrentColorsAndHomes) {
  console.printText("hello");
  console.setColor(7, 1);
  console.clearScreen();
  expectCursor(1, 1);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowAttrs(row), std::string(80, '7')) << row;
  console.setColor(27, 1);
  console.clearScreen();
  EXPECT_EQ(console.screen().cell(25, 80).attr, 0x9B);  // blink bit carried by cleared cells
  EXPECT_EQ(console.screen().clearAttr, 0x9B);
}

TEST_F(TextConsoleTest, TabToPrintsSpacesOrStartsANewRowFirst) {
  console.tabTo(20);
  expectCursor(1, 20);
  at(1, 25);
  console.tabTo(20);
  expectCursor(2, 20);
  console.tabTo(20);
  expectCursor(2, 20);  // already there: nothing printed
  // A target below 1 counts as column 1. The cursor is already past it at column 20, so a new row
  // starts first.
  console.tabTo(-3);
  expectCursor(3, 1);
  console.tabTo(100);  // ((100 - 1) mod 80) + 1 = 20
  expectCursor(3, 20);
  // From the pending state the tab starts row 5 and prints 79 spaces, stopping on column 80
  // without becoming pending again.
  at(4, 81);
  console.tabTo(80);
  expectCursor(5, 80);
}

TEST_F(TextConsoleTest, PrintNumberIsOneItemWithItsTrailingSpace) {
  at(1, 73);
  // The item is a sign space, seven digits and the trailing space, while columns 73 to 80 offer
  // only eight places.
  console.printNumber(1.234567E6f);  // 9 columns: does not fit in 8
  expectCursor(2, 10);
  EXPECT_EQ(rowText(2).substr(0, 10), " 1234567  ");
  console.printNumber(-2.0f);
  EXPECT_EQ(rowText(2).substr(9, 3), "-2 ");
}

TEST_F(TextConsoleTest, SetColorComputesTheAttribute) {
  struct Case {
    int fg, bg;
    std::uint8_t attr;
  };
  // A foreground above 15 sets the blink bit and a background keeps its low three bits: 27 on 1 is
  // 0x80 + 0x10 + 11 = 0x9B, and 15 on 9 gives 0x1F.
  for (const Case c : {Case{7, 1, 0x17}, Case{27, 1, 0x9B}, Case{15, 9, 0x1F}, Case{26, 1, 0x9A}, Case{0, 0, 0x00}}) {
    console.setColor(c.fg, c.bg);
    EXPECT_EQ(console.attribute(), c.attr) << c.fg << " on " << c.bg;
  }
}

TEST_F(TextConsoleTest, ColorsOutOfRangeEndTheProgramWithIllegalFunctionCall) {
  fake.keyboard.type("typed ahead");
  // This key arrives only after the flush, so the key wait has something to read; typed earlier,
  // it would be dropped with the 11 characters above.
  fake.keyboard.onFlush = [](testing::ScriptedKeyboard& k) { k.type("x"); };
  try {
    console.setColor(32, 1);
    FAIL() << "no fatal report";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kExitFatal);
  }
  EXPECT_NE(rowText(2).find("Illegal function call in module "), std::string::npos) << rowText(2);
  EXPECT_EQ(rowText(4).substr(0, 31), "Hit any key to return to system");
  EXPECT_EQ(fake.keyboard.flushed, 11);  // type-ahead is dropped before the key wait
  EXPECT_TRUE(fake.keyboard.keys.empty());
}

TEST_F(TextConsoleTest, ScreenModeZeroInTextModeChangesNothing) {
  console.setColor(12, 1);
  console.printText("keep");
  console.setScreenMode(kTextMode);
  EXPECT_EQ(rowText(1).substr(0, 4), "keep");
  EXPECT_EQ(console.attribute(), 0x1C);
  expectCursor(1, 5);
}

TEST_F(TextConsoleTest, LeavingTheGraphicsModeLeavesABlackScreenAndStartUpColors) {
  console.setColor(12, 1);
  console.clearScreen();
  console.setScreenMode(kGraphicsMode);
  // The narrowed viewport must not outlive the graphics mode, or later text would stay confined to
  // rows 23 and 24.
  console.setTextViewport(23, 24);
  console.printText("band");
  console.setScreenMode(kTextMode);
  EXPECT_EQ(console.attribute(), 0x07);
  EXPECT_EQ(console.viewportTop(), 1);
  EXPECT_EQ(console.viewportBottom(), 24);
  expectCursor(1, 1);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(row), std::string(80, ' '));
  EXPECT_EQ(rowAttrs(23), std::string(80, '.'));
}

// The display begins a frame with one erase only after a clear of the whole screen: a clear of
// a band leaves the rest standing.
TEST_F(TextConsoleTest, OnlyAClearOfTheWholeScreenOrAChangeOfModeCountsAsAWholeClear) {
  const auto clears = [&] { return console.screen().wholeClears; };
  // Counts are compared with this starting value, so clears made while the console was set up do
  // not matter.
  const std::uint32_t start = clears();
  console.clearScreen();
  EXPECT_EQ(clears(), start + 1);
  console.setScreenMode(kTextMode);
  EXPECT_EQ(clears(), start + 1) << "the mode already set: nothing happens";
  console.setTextViewport(23, 24);
  console.clearScreen();
  EXPECT_EQ(clears(), start + 1) << "rows 23-25 only";
  console.setScreenMode(kGraphicsMode);
  EXPECT_EQ(clears(), start + 2);
  console.setScreenMode(kTextMode);
  EXPECT_EQ(clears(), start + 3);
}

TEST_F(TextConsoleTest, TextViewportBandScrollsOnlyItsRows) {
  console.printText("outside", true);
  console.setTextViewport(23, 24);
  expectCursor(23, 1);
  console.printText("one", true);
  console.printText("two", true);
  // Each new line on row 24 scrolls the two-row band: "two" pushes out "one", then "three" pushes
  // out "two" and ends on row 23.
  console.printText("three", true);
  EXPECT_EQ(rowText(1).substr(0, 7), "outside");
  EXPECT_EQ(rowText(23).substr(0, 5), "three");
  EXPECT_EQ(rowText(22).substr(0, 3), "   ");
}

TEST_F(TextConsoleTest, EveryWaitPresentsTheScreenFirst) {
  fake.keyboard.type("a b");
  const int before = fake.display.presents;
  console.printText("shown");
  console.readKey();
  EXPECT_EQ(fake.display.presents, before + 1);
  EXPECT_EQ(fake.display.last.cell(1, 1).glyph, 's');
  // This poll and the clock reading below add one frame each, which with the key read makes three.
  console.pollKey();
  console.secondsSinceMidnight();
  EXPECT_EQ(fake.display.presents, before + 3);
}

// Keys typed ahead are read on without a frame for each; the read that waits shows the screen as
// they left it, and a wait on the clock shows it whatever keys have come.
TEST_F(TextConsoleTest, KeysAtHandAreReadWithoutAPresentButEveryOtherWaitPresents) {
  fake.keyboard.atHand = true;
  fake.keyboard.type("xyc");
  console.printText("menu");
  // The keys x and y are passed over, and the small c is returned as the capital from the list.
  EXPECT_EQ(console.readChoiceKey("C"), 'C');
  fake.keyboard.type("   ");
  console.waitForSpace();
  EXPECT_TRUE(console.pollKey());
  // Five keys have been read by now, x, y, c and two spaces, and the third space is still queued.
  EXPECT_EQ(fake.display.presents, 0);
  console.secondsSinceMidnight();
  EXPECT_EQ(fake.display.presents, 1) << "a key still at hand";
  EXPECT_TRUE(console.pollKey());
  // The queue is empty now, so this poll presents a frame although it returns at once.
  EXPECT_FALSE(console.pollKey());
  EXPECT_EQ(fake.display.presents, 2);
  // The frame is presented before the fake keyboard reports that it has run out, so the count
  // still rises to 3.
  EXPECT_THROW(console.readKey(), testing::KeysExhausted);
  EXPECT_EQ(fake.display.presents, 3);
  EXPECT_EQ(fake.display.last.cell(1, 1).glyph, 'm');
}

}  // namespace
}  // namespace meridante
