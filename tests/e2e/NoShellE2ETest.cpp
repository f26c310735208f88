// The lesson without a command interpreter, by --no-shell or by MERIDANTE_NO_SHELL.
#include <gtest/gtest.h>

#include <filesystem>

#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

// A shell that leaves a trace if it is ever started.
constexpr std::string_view kTracingShell = R"(#!/bin/sh
echo started >> "$SHELL_RECORD"
exit 0
)";

// The text is 57 characters long, though more bytes in UTF-8; the cursor check below depends on
// that length.
constexpr std::string_view kNotice = "Shell indisponível nesta instalação. Pressione uma tecla.";

TEST(NoShell, TheShellEscapeShowsTheNoticeAndAKeyReturnsToTheMenuAndTheExitClears) {
  ScratchDirectory scratch;
  writeExecutable(scratch.file("shell"), kTracingShell);
  LaunchOptions base;
  // Both sessions write to the same record, so a shell started by either one would create the
  // file.
  base.environment = {{"SHELL", scratch.file("shell")}, {"SHELL_RECORD", scratch.file("record")}};
  LaunchOptions byOption = base;
  byOption.arguments = {"--no-shell"};
  LaunchOptions byEnvironment = base;
  // Appended to the copied list, so that SHELL and SHELL_RECORD stay set in this session as well.
  byEnvironment.environment.push_back({"MERIDANTE_NO_SHELL", "1"});
  // In the order in which the options are passed to sessionsAtMenu().
  const char* names[] = {"--no-shell", "MERIDANTE_NO_SHELL=1"};

  auto sessions = sessionsAtMenu({byOption, byEnvironment});
  ASSERT_EQ(sessions.size(), 2u);
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    PtySession& session = *sessions[i];
    SCOPED_TRACE(names[i]);
    session.type("d");
    ASSERT_TRUE(session.waitUntil([&] { return session.row(2).starts_with(kNotice); })) << session.dump();
    EXPECT_TRUE(session.row(1).starts_with("<< EXIT VOLTA AO PROGRAMA >>")) << session.dump();
    // The cursor is read only once the program waits for input, when it has finished drawing and
    // moving.
    ASSERT_TRUE(session.settle()) << "waits for a key";
    // The notice fills columns 1 to 57 of row 2, which leaves the cursor on column 58.
    EXPECT_EQ(session.cursor(), (std::pair{2, 58})) << "after the notice";
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_TRUE(session.rawMode()) << "the terminal is never handed over";

    // "C" would open the credits page from the menu: the notice takes it.
    ASSERT_TRUE(session.typeAndSettle("c")) << session.dump();
    // The menu, not the credits page, shows that the key was used up by the notice and not passed
    // on.
    EXPECT_TRUE(showsMenu(session)) << session.dump();

    session.type("s");
    const auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
    // The exit must clear all 25 rows, including the two below the menu; one cell in each row is
    // enough to check the background.
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(session.row(row), std::string(80, ' ')) << session.dump();
      EXPECT_EQ(session.cell(row, 40).background, kBlack) << "cleared in black, row " << row;
    }
    EXPECT_EQ(session.cursor(), (std::pair{1, 1}));
  }
  // Checked after both programs have ended, so a shell started as late as the exit would count
  // too.
  EXPECT_FALSE(std::filesystem::exists(scratch.file("record"))) << "no shell was ever started";
}

}  // namespace
}  // namespace meridante::e2e
