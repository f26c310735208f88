// The shell escape and the exit through a stand-in interpreter named by SHELL.
#include <gtest/gtest.h>

#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

constexpr std::string_view kStandInShell = R"(#!/bin/sh
# Records how it was started, one line per run, then does what it was asked.
{ printf 'argc=%s' "$#"; for a in "$@"; do printf ' [%s]' "$a"; done; printf '\n'; } >> "$SHELL_RECORD"
if [ "$1" = "-c" ]; then eval "$2"; exit; fi
printf 'SHELL-OK'
read -r line
exit 0
)";

constexpr std::string_view kExitMessage = "<< EXIT VOLTA AO PROGRAMA >>";

class ShellInATerminal : public testing::Test {
 protected:
  ShellInATerminal() {
    writeExecutable(scratch_.file("shell"), kStandInShell);
    options_.environment = {{"SHELL", scratch_.file("shell")}, {"SHELL_RECORD", scratch_.file("record")}};
  }
  std::string record() const { return readFile(scratch_.file("record")); }

  ScratchDirectory scratch_;
  LaunchOptions options_;
};

TEST_F(ShellInATerminal, TheShellRunsBelowTheBlinkingMessageAndKeysTypedAfterItAreKept) {
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("d");
  ASSERT_TRUE(session.waitUntil([&] { return session.row(2).starts_with("SHELL-OK"); })) << session.dump();
  EXPECT_TRUE(session.row(1).starts_with(kExitMessage)) << session.dump();
  for (int column = 1; column <= static_cast<int>(kExitMessage.size()); ++column) {
    const ScreenCell cell = session.cell(1, column);
    EXPECT_TRUE(cell.blink) << "column " << column;
    EXPECT_EQ(cell.background, kBlue) << "column " << column;
    if (cell.glyph != U' ') {
      EXPECT_EQ(cell.foreground, kLightCyan) << "column " << column;
    }
  }
  EXPECT_EQ(record(), "argc=2 [-c] [clear]\nargc=0\n") << "cls cleared through the interpreter";
  EXPECT_FALSE(session.rawMode()) << "the interpreter gets the terminal as it was found";
  EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings())) << describeSettings(session.settings());
  EXPECT_TRUE(session.cursorVisible());
  EXPECT_EQ(session.cursorShape(), 2) << "an underline cursor";

  // The "f" is typed before the program has the terminal back: it is not lost.
  session.type("exit\rf");
  ASSERT_TRUE(session.waitForText("     Insira o período: ")) << session.dump();
  EXPECT_TRUE(session.rawMode());
  session.type("0\r ");
  EXPECT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
}

TEST_F(ShellInATerminal, AWindowResizedWhileTheShellRunsIsFilledWhenTheProgramIsBack) {
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("d");
  ASSERT_TRUE(session.waitUntil([&] { return session.row(2).starts_with("SHELL-OK"); })) << session.dump();
  session.resize(30, 100);
  session.scribble("\x1b[26;1Hleft over by the shell");
  session.type("exit\r");
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session) && session.row(26) == std::string(100, ' '); }))
      << session.dump();
  EXPECT_EQ(session.cell(3, 95).background, session.cell(24, 1).background) << "the margin has the clear colour";
}

TEST_F(ShellInATerminal, CtrlCInTheShellEndsTheShellAndNotTheProgram) {
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("d");
  ASSERT_TRUE(session.waitUntil([&] { return session.row(2).starts_with("SHELL-OK"); })) << session.dump();
  session.type("\x03");
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
  EXPECT_TRUE(session.running());
  EXPECT_TRUE(session.rawMode());
}

TEST_F(ShellInATerminal, ATerminalThatNeverTellsTheCursorPositionDoesNotHoldTheProgramUp) {
  options_.answerQueries = false;
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("d");
  ASSERT_TRUE(session.waitUntil([&] { return session.row(2).starts_with("SHELL-OK"); })) << session.dump();
  EXPECT_TRUE(session.row(1).starts_with(kExitMessage)) << session.dump();
  session.type("exit\r");
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
  session.type("s");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
}

TEST_F(ShellInATerminal, TheExitClearsThroughTheInterpreter) {
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("s");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
  EXPECT_EQ(record(), "argc=2 [-c] [clear]\n");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(session.row(row), std::string(80, ' ')) << session.dump();
    EXPECT_EQ(session.cell(row, 40).background, kBlack) << "cleared in the terminal's own colours, row " << row;
  }
  EXPECT_EQ(session.cursor(), (std::pair{1, 1}));
}

TEST_F(ShellInATerminal, WithoutAClearCommandTheScreenIsClearedAllTheSame) {
  options_.environment.push_back({"PATH", scratch_.path()});  // no clear program there
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("s");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
  EXPECT_FALSE(session.showsText("▓")) << session.dump();
  EXPECT_EQ(session.cursor(), (std::pair{1, 1}));
}

}  // namespace
}  // namespace meridante::e2e
