// The screen in terminals of 24 rows and smaller: what shows, and what typed keys do meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

constexpr std::string_view kFrequencyPrompt = "     Insira o período: ";
constexpr std::string_view kIntroTitle = "INTRODUÇÃO";
constexpr std::string_view kCyclesPrompt = "Numero de ciclos (0 para sair): ";
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";

bool showsNotice(const PtySession& s) { return s.showsText("Terminal pequeno demais") && s.showsText("Ctrl+C"); }

// Each case starts the program in a terminal of that size and runs its steps, which end the
// program, and checks how it ended and that the terminal was given back.
struct SizeCase {
  const char* name;
  int rows;
  int columns;
  std::function<void(PtySession&)> steps;
  ExitStatus status;
};

TEST(ScreenSizes, TwentyFourRowsRunTheLessonAndSmallerTerminalsHoldTheKeys) {
  const SizeCase cases[] = {
      {"80 x 24: the menu on rows 1-24, its keys work", 24, 80,
       [](PtySession& s) {
         ASSERT_TRUE(reachMenu(s)) << s.dump();
         EXPECT_FALSE(showsNotice(s));
         s.type("i");
         ASSERT_TRUE(s.waitForText(kIntroTitle)) << s.dump();
         s.type("p");
         ASSERT_TRUE(s.waitUntil([&] { return showsMenu(s); })) << s.dump();
         s.type("s");
       },
       exitedWith(0)},
      {"80 x 24: a report that reaches row 25 shows rows 2-25", 24, 80,
       [](PtySession& s) {
         ASSERT_TRUE(reachMenu(s)) << s.dump();
         s.type("f");
         ASSERT_TRUE(s.waitForText(kFrequencyPrompt)) << s.dump();
         // Each refused entry adds three rows: the prompt ends up on row 24, the last of the
         // viewport, and the report's last line goes to row 25.
         for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.typeAndSettle("x\r")) << s.dump();
         s.type("\x03");
         ASSERT_TRUE(s.waitUntil([&] { return s.row(24).starts_with(kHitAnyKey); })) << s.dump();
         EXPECT_TRUE(s.row(23).starts_with(std::string(kFrequencyPrompt) + "*Break*")) << s.dump();
         // The report drops keys typed during its pause: the answer comes once it waits.
         ASSERT_TRUE(s.waitUntil([&] { return s.waitingForKey(); }));
         s.type(" ");
       },
       exitedWith(130)},
      {"80 x 24: the same in the sine plot's band", 24, 80,
       [](PtySession& s) {
         ASSERT_TRUE(reachMenu(s)) << s.dump();
         s.type("g");
         ASSERT_TRUE(s.waitForText(kCyclesPrompt)) << s.dump();
         s.type("3\r");
         ASSERT_TRUE(s.waitUntil([&] { return s.row(24).find(kCyclesPrompt) != std::string::npos; })) << s.dump();
         s.type("\x03");
         ASSERT_TRUE(s.waitUntil([&] { return s.row(24).starts_with(kHitAnyKey); })) << s.dump();
         EXPECT_TRUE(s.row(23).find("*Break*") != std::string::npos) << s.dump();
         ASSERT_TRUE(s.waitUntil([&] { return s.waitingForKey(); }));
         s.type(" ");
       },
       exitedWith(130)},
      {"80 x 23: keys typed meanwhile act once the screen shows", 23, 80,
       [](PtySession& s) {
         ASSERT_TRUE(s.waitUntil([&] { return s.rawMode() && showsNotice(s); })) << s.dump();
         s.type(" i");
         s.pump(300ms);
         EXPECT_TRUE(showsNotice(s)) << s.dump();
         s.resize(24, 80);
         ASSERT_TRUE(s.waitForText(kIntroTitle)) << "the space passed the title, the I opened the introduction\n"
                                                 << s.dump();
         s.type("p");
         ASSERT_TRUE(s.waitUntil([&] { return showsMenu(s); })) << s.dump();
         s.type("s");
       },
       exitedWith(0)},
      {"70 x 30: Ctrl+C ends the program from the notice", 30, 70,
       [](PtySession& s) {
         ASSERT_TRUE(s.waitUntil([&] { return s.rawMode() && showsNotice(s); })) << s.dump();
         s.type(" s\x03");
       },
       exitedWith(130)},
      {"80 x 25 shrunk to 80 x 20 at the menu: a key waits, Ctrl+C ends", 25, 80,
       [](PtySession& s) {
         ASSERT_TRUE(reachMenu(s)) << s.dump();
         s.resize(20, 80);
         ASSERT_TRUE(s.waitUntil([&] { return showsNotice(s); })) << s.dump();
         s.type("s");
         s.pump(300ms);
         EXPECT_TRUE(s.running()) << "the S waits for the screen";
         s.type("\x03");
       },
       exitedWith(130)},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session(withSize(c.rows, c.columns));
    c.steps(session);
    const auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value()) << session.dump();
    EXPECT_EQ(*status, c.status) << describe(*status);
    EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings())) << describeSettings(session.settings());
    EXPECT_TRUE(session.cursorVisible());
  }
}

}  // namespace
}  // namespace meridante::e2e
