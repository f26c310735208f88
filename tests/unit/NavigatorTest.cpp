// The navigation loop: start-up, the exit steps, and many transitions in constant memory.
#include <gtest/gtest.h>

#include <vector>

#include "FakePlatform.h"
#include "HeapInUse.h"
#include "console/ProgramExit.h"
#include "screens/Navigator.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer through a predefined macro, Clang through __has_feature, so both
// are asked. Its allocator holds freed blocks back, which would blur the heap bound at the end of
// this file.
#define MERIDANTE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MERIDANTE_UNDER_ASAN 1
#endif
#endif

namespace meridante {
namespace {

using testing::ConsoleFixture;

// Turns only ProgramExit into a status. Other exceptions pass through, so a test can stop the loop
// at a screen by letting the key script run out and then inspect what that screen shows.
int runToTheEnd(ConsoleFixture& f) {
  try {
    Navigator(f.console).run();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

TEST(Navigator, ExitClearsThroughTheInterpreterAndEndsWithStatusZero) {
  ConsoleFixture f;
  f.fake.keyboard.type(" s");  // the title's space, then "S" on the menu
  EXPECT_EQ(runToTheEnd(f), kExitNormal);
  EXPECT_EQ(f.fake.interpreter.calls, std::vector<std::string>{"cls"});
  EXPECT_EQ(f.fake.interpreter.handedRow, 1);
}

TEST(Navigator, ZeroInACalculatorShowsTheErrorPageThenTheMenu) {
  ConsoleFixture f;
  // Space leaves the title, "f" opens the calculator, "0" and Enter give it zero, and the last
  // space leaves the error page. The menu then finds no key and KeysExhausted ends the run.
  f.fake.keyboard.type(" f0\r ");
  EXPECT_THROW(runToTheEnd(f), testing::KeysExhausted);
  EXPECT_NE(f.rowText(4).find("│                    MERIDANTE   "), std::string::npos);
}

TEST(Navigator, TellsEachScreenAsItStarts) {
  ConsoleFixture f;
  f.fake.keyboard.type(" f0\r s");
  std::vector<ScreenId> seen;
  try {
    Navigator(f.console, [&](ScreenId id) { seen.push_back(id); }).run();
  } catch (const ProgramExit&) {
  }
  EXPECT_EQ(seen, (std::vector<ScreenId>{ScreenId::Title, ScreenId::Menu, ScreenId::FrequencyCalc, ScreenId::Error,
                                         ScreenId::Menu, ScreenId::Exit}));
}

TEST(Navigator, ShellEscapeRunsTheInterpreterBelowItsMessageAndRedrawsTheMenu) {
  ConsoleFixture f;
  f.fake.interpreter.outcome = {InterpreterOutcome::Status::Ran, 1, 1};
  f.fake.keyboard.type(" d");
  EXPECT_THROW(runToTheEnd(f), testing::KeysExhausted);
  // The clear comes first, then the empty command line that stands for an interactive shell.
  EXPECT_EQ(f.fake.interpreter.calls, (std::vector<std::string>{"cls", ""}));
  EXPECT_EQ(f.fake.interpreter.handedRow, 2);  // below the message
  EXPECT_NE(f.rowText(6).find("│                  MENU PRINCIPAL:"), std::string::npos);
  EXPECT_EQ(f.rowAttrs(25), std::string(80, '7'));
}

TEST(Navigator, InterpreterThatCannotStartEndsThroughTheFatalReport) {
  ConsoleFixture f;
  f.fake.interpreter.outcome = {InterpreterOutcome::Status::CannotStart, 1, 1};
  f.fake.keyboard.type(" d");
  // The key is typed only when the keyboard is flushed, so the flush cannot discard it before the
  // report waits for it.
  f.fake.keyboard.onFlush = [](testing::ScriptedKeyboard& k) { k.type("k"); };
  EXPECT_EQ(runToTheEnd(f), kExitFatal);
  EXPECT_EQ(f.rowText(2).substr(0, 21), "Illegal function call");
}

TEST(Navigator, TenThousandCalculatorRoundTripsRunInConstantMemory) {
  ConsoleFixture f;
  f.fake.keyboard.type(" ");
  constexpr int kTrips = 10'000;
  // All keys are queued before the first heap sample, so the script's own growth stays out of the
  // comparison.
  for (int i = 0; i < kTrips; ++i) f.fake.keyboard.type(i % 2 ? "f4\rp" : "P8\rp");
  f.fake.keyboard.type("s");
  std::size_t heapAtStart = 0;
  std::size_t heapAtEnd = 0;
  int trips = 0;
  f.fake.display.onPresent = [&](int) {
    // Sample the heap on the menu's wait: after the first thousand trips and at the end.
    if (f.console.screen().cell(6, 34).glyph != 'M') return;
    ++trips;
    if (trips == 1000) heapAtStart = testing::heapInUse();
    if (trips == kTrips) heapAtEnd = testing::heapInUse();
  };
  EXPECT_EQ(runToTheEnd(f), kExitNormal);
  // Also proves that the second sample was taken: otherwise heapAtEnd would still be 0 and the
  // bound below would hold without testing anything.
  EXPECT_GE(trips, kTrips);
#ifndef MERIDANTE_UNDER_ASAN
  // The key script shrinks as it is read; nothing the screens do may grow.
  EXPECT_LE(heapAtEnd, heapAtStart + 4096);
#endif
}

}  // namespace
}  // namespace meridante
