// Key reading and number entry: readKey, pollKey, waitForSpace, readChoiceKey, inputNumber, the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlatform.h"

namespace meridante {
namespace {

using testing::ConsoleFixture;

// Queues scripted keystrokes in a fake keyboard, calls a console function that reads them, and
// checks the result together with the cursor, the cells and the frames the fake display received.
// Reads take keys from the front of the queue, so a test queues its input before the call, and the
// keys left over show how far the read went. The fixture is built anew for each test, so screen,
// queue and clock settings do not carry over.
class KeyboardInputTest : public ::testing::Test, public ConsoleFixture {};

// An extended key and Ctrl+Break both come back as 0, so a caller of readKey cannot tell them
// apart, while character 3 is returned as an ordinary code.
TEST_F(KeyboardInputTest, ReadKeyReturnsCodesAndZeroForExtendedKeysAndCtrlBreak) {
  fake.keyboard.type("a");
  fake.keyboard.press(KeyEvent::extended(scan::kDown));
  fake.keyboard.press(KeyEvent::character(3));
  fake.keyboard.press(KeyEvent::ctrlBreak());
  EXPECT_EQ(console.readKey(), 'a');
  EXPECT_EQ(console.readKey(), 0);
  EXPECT_EQ(console.readKey(), 3);
  EXPECT_EQ(console.readKey(), 0);
}

// Polling returns the whole event, not a code, so F1 stays recognisable. The Ctrl+Break ahead of
// it is dropped within the same call instead of ending the poll.
TEST_F(KeyboardInputTest, PollKeyPassesOverCtrlBreakAndReturnsNothingWhenEmpty) {
  fake.keyboard.press(KeyEvent::ctrlBreak());
  fake.keyboard.press(KeyEvent::extended(scan::kF1));
  const auto key = console.pollKey();
  ASSERT_TRUE(key);
  EXPECT_EQ(*key, KeyEvent::extended(scan::kF1));
  EXPECT_FALSE(console.pollKey());
}

// Typed "♥" and "§" are characters: outside an entry they are ignored, never Ctrl+C or Ctrl+U.
TEST_F(KeyboardInputTest, TypedGlyphsOfTheControlRangeArePassedOverOutsideAnEntry) {
  fake.keyboard.press(KeyEvent::typedCharacter(3));
  fake.keyboard.type("a");
  EXPECT_EQ(console.readKey(), 'a');
  fake.keyboard.press(KeyEvent::typedCharacter(0x15));
  fake.keyboard.press(KeyEvent::character(3));
  EXPECT_EQ(console.pollKey(), KeyEvent::character(3));
  EXPECT_FALSE(console.pollKey());
}

TEST_F(KeyboardInputTest, WaitForSpaceConsumesEveryOtherKeyAndChangesNothing) {
  console.printText("page");
  const ScreenState before = console.screen();
  fake.keyboard.type("\rSx");
  fake.keyboard.press(KeyEvent::extended(0x39));  // an extended key never reads as a space
  fake.keyboard.type(" after");
  console.waitForSpace();
  // The first space ends the wait and is itself consumed, which leaves the five letters of "after"
  // for the next read.
  EXPECT_EQ(fake.keyboard.keys.size(), 5u);
  EXPECT_EQ(console.screen().cells, before.cells);
}

TEST_F(KeyboardInputTest, ReadChoiceKeyUpperCasesLettersOnlyAndIgnoresTheRest) {
  fake.keyboard.type("x\x87");  // x and ç
  fake.keyboard.press(KeyEvent::extended(scan::kDown));
  fake.keyboard.type("c");
  const ScreenState before = console.screen();
  // The x becomes X, which is not among the choices, and c becomes C, which is. The empty queue
  // then shows that the refused keys were taken, not left for later.
  EXPECT_EQ(console.readChoiceKey("ICAFPGDTOS"), 'C');
  EXPECT_TRUE(fake.keyboard.keys.empty());
  EXPECT_EQ(console.screen().cells, before.cells);
  EXPECT_EQ(fake.display.beeps, 0);
}

TEST_F(KeyboardInputTest, InputNumberPrintsThePromptAsItIsAndEndsBelowTheEntry) {
  console.setCursor(9, 1);
  fake.keyboard.type("50\r");
  EXPECT_EQ(console.inputNumber("     Insira: "), 50.0f);
  // The 16 cells are 13 of prompt, the two digits and one blank, so a question mark added after
  // the prompt would fail here.
  EXPECT_EQ(rowText(9).substr(0, 16), "     Insira: 50 ");
  EXPECT_EQ(console.cursorRow(), 10);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(KeyboardInputTest, RefusedLinesStayOnScreenWithRedoFromStart) {
  fake.keyboard.type("1,5\rabc\r1E39\r7\r");
  EXPECT_EQ(console.inputNumber("? "), 7.0f);
  // Each refused line takes three rows: the entry, a blank and the message. 1E39 exceeds the
  // largest float, about 3.4E38, and takes a fourth for Overflow, so the rows run 3 + 3 + 4 + 1 =
  // 11 and the cursor ends on 12.
  const std::vector<std::string> expected = {
      "? 1,5", "", "Redo from start", "? abc", "", "Redo from start", "? 1E39", "", "Overflow", "Redo from start", "? 7",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rowText(static_cast<int>(i) + 1).substr(0, expected[i].size() + 1), expected[i] + " ") << i;
  }
  EXPECT_EQ(console.cursorRow(), 12);
}

TEST_F(KeyboardInputTest, RefusedEntriesScrollTheViewportAndLeaveRow25) {
  console.setColor(7, 1);
  console.clearScreen();
  console.setCursor(22, 1);
  fake.keyboard.type("x\r9\r");
  console.inputNumber("n: ");
  // Four rows were needed below row 22: the viewport scrolled, row 25 never moved.
  EXPECT_EQ(rowText(20).substr(0, 4), "n: x");
  // Unscrolled, the entry, the message, the second entry and the cursor would fall on rows 22, 24,
  // 25 and 26. Two rows of scrolling put them on 20, 22, 23 and 24.
  EXPECT_EQ(rowText(22).substr(0, 15), "Redo from start");
  EXPECT_EQ(rowText(23).substr(0, 4), "n: 9");
  EXPECT_EQ(rowText(25), std::string(80, ' '));
  EXPECT_EQ(console.cursorRow(), 24);
}

// A display that offers keys of its own learns from each frame what the program waits for.
TEST_F(KeyboardInputTest, EachWaitIsShownWithItsFramesAndEndsWithTheRead) {
  using Kind = InputWait::Kind;
  std::vector<InputWait> shown;
  fake.display.onPresent = [&](int) { shown.push_back(fake.display.last.wait); };
  const struct {
    const char* name;
    const char* keys;
    void (*read)(TextConsole&);
    InputWait wait;
  } cases[] = {
      {"a space wait", "x ", [](TextConsole& c) { c.waitForSpace(); }, InputWait::of(Kind::Space)},
      {"a choice", "xp", [](TextConsole& c) { c.readChoiceKey("FP"); }, InputWait::choice("FP")},
      {"any key", "x", [](TextConsole& c) { c.readKey(); }, InputWait::of(Kind::AnyKey)},
      {"a poll", "", [](TextConsole& c) { c.pollKey(); }, InputWait{}},
  };
  for (const auto& c : cases) {
    shown.clear();
    fake.keyboard.type(c.keys);
    c.read(console);
    // Without this check a read that presented no frame would pass, as the loop below would have
    // nothing to compare.
    ASSERT_FALSE(shown.empty()) << c.name;
    for (const InputWait& wait : shown) EXPECT_EQ(wait, c.wait) << c.name;
    EXPECT_EQ(console.screen().wait, InputWait{}) << c.name;
  }
  EXPECT_EQ(std::string(InputWait::choice("FP").letters.data()), "FP");
}

// A typed line: the room left in the entry at each key (overwriting up to the entry's end, then
// adding; inserting, only adding), and the number the line was read as.
TEST_F(KeyboardInputTest, ALineShowsTheRoomLeftInTheEntryAndTheNumberItWasReadAs) {
  std::vector<int> rooms;
  fake.display.onPresent = [&](int) {
    if (fake.display.last.wait.kind == InputWait::Kind::Line) rooms.push_back(fake.display.last.wait.room);
  };
  fake.keyboard.type("1E1");
  fake.keyboard.press(KeyEvent::extended(scan::kHome));
  fake.keyboard.press(KeyEvent::extended(scan::kInsert));
  fake.keyboard.type("\r");
  EXPECT_EQ(console.inputNumber("n: "), 10.0f);
  // The empty entry has room for 255, and three characters bring it to 252. Home returns to 255,
  // since the three can be overwritten before 252 more are added; Insert gives 252 again, as
  // nothing is overwritten.
  EXPECT_EQ(rooms, (std::vector<int>{255, 254, 253, 252, 255, 252}));
  EXPECT_EQ(console.screen().lastNumber, 10.0f);
  EXPECT_EQ(console.screen().wait, InputWait{});
}

TEST_F(KeyboardInputTest, SecondsSinceMidnightCountsHundredths) {
  // This is 23:59:59.99, or 8,639,999 hundredths. The step of one carries the next reading past
  // midnight, where the count starts again at 0.
  fake.clock.hundredths = ((23 * 60 + 59) * 60 + 59) * 100 + 99;
  fake.clock.step = 1;
  EXPECT_FLOAT_EQ(console.secondsSinceMidnight(), 86399.99f);
  EXPECT_EQ(console.secondsSinceMidnight(), 0.0f);
}

}  // namespace
}  // namespace meridante
