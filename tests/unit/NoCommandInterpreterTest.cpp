// The installation without a command interpreter: the shell escape's notice, the exit's clear.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FakePlatform.h"
#include "console/NoCommandInterpreter.h"
#include "console/ProgramExit.h"
#include "screens/Navigator.h"

namespace meridante {
namespace {

constexpr std::string_view kNoticeUtf8 = "Shell indisponível nesta instalação. Pressione uma tecla.";

// The console on a fake platform whose interpreter is the one without a shell.
struct ShellFree {
  testing::FakePlatform fake;
  NoCommandInterpreter none{fake.platform()};
  TextConsole console{none.platform()};

  int runToTheEnd() {
    try {
      Navigator(console).run();
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
    return -1;
  }
};

std::string shownRow(const ScreenState& screen, int row) {
  std::string out;
  for (int column = 1; column <= kColumns; ++column) appendUtf8(out, kCodePage860[screen.cell(row, column).glyph]);
  return out;
}

TEST(NoCommandInterpreter, ShellEscapeShowsTheNoticeBelowItsMessageAndAKeyLeadsBackToTheMenu) {
  ShellFree f;
  // The title's space, "D" on the menu, then "C": taken by the notice, else it would open the
  // credits page.
  f.fake.keyboard.type(" dc");
  std::optional<ScreenState> waiting;
  f.fake.display.onPresent = [&](int) {
    if (!waiting && shownRow(f.fake.display.last, 2).starts_with(kNoticeUtf8)) waiting = f.fake.display.last;
  };
  EXPECT_THROW(f.runToTheEnd(), testing::KeysExhausted);
  ASSERT_TRUE(waiting) << "the notice was never shown";
  EXPECT_TRUE(shownRow(*waiting, 1).starts_with("<< EXIT VOLTA AO PROGRAMA >>"));
  EXPECT_EQ(shownRow(*waiting, 2), std::string(kNoticeUtf8) + std::string(80 - 57, ' '));
  EXPECT_EQ(waiting->cell(2, 1).attr, 0x07) << "in the terminal's own colors, as a shell writes";
  EXPECT_EQ(waiting->cursorRow, 2);
  EXPECT_EQ(waiting->cursorColumn, 58);
  EXPECT_EQ(waiting->cursorShape, CursorShape::Underline);
  EXPECT_EQ(waiting->wait, InputWait::of(InputWait::Kind::AnyKey)) << "a touch screen offers a key for it";
  EXPECT_NE(shownRow(f.fake.display.last, 6).find("│                  MENU PRINCIPAL:"), std::string::npos)
      << "the menu, redrawn";
}

TEST(NoCommandInterpreter, ExitLeavesACleanScreenWithTheCursorAtTheTopAndStatusZero) {
  ShellFree f;
  f.fake.keyboard.type(" s");
  EXPECT_EQ(f.runToTheEnd(), kExitNormal);
  const ScreenState& last = f.fake.display.last;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) ASSERT_EQ(last.cell(row, column), (Cell{' ', 0x07})) << row;
  }
  EXPECT_EQ(last.cursorRow, 1);
  EXPECT_EQ(last.cursorColumn, 1);
  EXPECT_NE(last.cursorShape, CursorShape::Hidden) << "the terminal's cursor, where the next prompt goes";
}

// The notice wraps at the last column and scrolls the whole screen from the last row, as a
// program's output does; the console's next row then lands inside its viewport.
TEST(NoCommandInterpreter, TheNoticeWrapsAndScrollsLikeAnyOutput) {
  struct Case {
    int row, column;
    int noticeRow;   // where the notice starts on the shown screen, after any scroll
    int consoleRow;  // the console's cursor row afterwards (column 1)
  };
  for (const Case c : {Case{3, 40, 3, 5}, Case{25, 1, 24, 24}}) {
    ShellFree f;
    f.console.setColor(7, 1);
    f.console.clearScreen();
    f.console.setCursor(c.row, c.column);
    f.fake.keyboard.type("x");
    f.console.runCommandInterpreter("");
    EXPECT_TRUE(f.fake.keyboard.keys.empty()) << "one key read";
    const ScreenState& shown = f.fake.display.last;
    const std::string text = shownRow(shown, c.noticeRow) + shownRow(shown, c.noticeRow + 1);
    EXPECT_EQ(text.find(kNoticeUtf8.substr(0, 10)), static_cast<std::size_t>(c.column - 1)) << c.row;
    if (c.column == 40) {
      EXPECT_TRUE(shownRow(shown, 4).starts_with("sione uma tecla.")) << "wrapped at column 80";
    }
    EXPECT_EQ(f.console.cursorRow(), c.consoleRow) << c.row;
    EXPECT_EQ(f.console.cursorColumn(), 1) << c.row;
  }
}

}  // namespace
}  // namespace meridante
