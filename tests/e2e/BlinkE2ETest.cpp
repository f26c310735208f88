// Blinking text by the terminal's SGR 5, drawn by the program, or shown steady (--blink).
#include <gtest/gtest.h>

#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

// A cell of the title's blinking "*** VERSÃO FREEWARE ***" tag.
constexpr int kTagRow = 21;
constexpr int kTagColumn = 29;

LaunchOptions withArgument(std::string argument) {
  LaunchOptions options;
  options.arguments = {std::move(argument)};
  return options;
}

bool tagHidden(const PtySession& session) {
  const ScreenCell cell = session.cell(kTagRow, kTagColumn);
  return cell.foreground == cell.background;
}

TEST(BlinkInATerminal, TheProgramDrawsTheBlinkWithoutSgr5) {
  PtySession session(withArgument("--blink=program"));
  ASSERT_TRUE(session.waitForText("*** VERSÃO FREEWARE ***")) << session.dump();
  EXPECT_FALSE(session.cell(kTagRow, kTagColumn).blink);
  // Both phases come, each in its turn, while the program waits for the space.
  ASSERT_TRUE(session.waitUntil([&] { return tagHidden(session); })) << session.dump();
  ASSERT_TRUE(session.waitUntil([&] { return !tagHidden(session); })) << session.dump();
  ASSERT_TRUE(session.waitUntil([&] { return tagHidden(session); })) << session.dump();
  EXPECT_EQ(session.cell(kTagRow, kTagColumn).background, kBlue);
  EXPECT_FALSE(session.cell(kTagRow, 23).blink);
}

TEST(BlinkInATerminal, OffShowsTheBlinkingTextSteady) {
  PtySession session(withArgument("--blink=off"));
  ASSERT_TRUE(session.waitForText("*** VERSÃO FREEWARE ***")) << session.dump();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(session.cell(kTagRow, kTagColumn).blink);
    EXPECT_FALSE(tagHidden(session)) << session.dump();
    session.pump(200ms);
  }
}

}  // namespace
}  // namespace meridante::e2e
