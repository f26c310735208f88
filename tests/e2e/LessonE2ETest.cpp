// The lesson in a real terminal: menu, calculator, error page, number entry, a terminal too small.
#include <gtest/gtest.h>

#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

// The five leading spaces and the final one belong to the text, so a row that starts with it plus
// an answer fixes both the column of the prompt and the place where typing begins.
constexpr std::string_view kFrequencyPrompt = "     Insira o período: ";

// The tests share one session, so a test may leave the program on whatever page it ends: the next
// call of sessionAtMenu() starts a new session if the old one is not back at the menu. That
// replacement destroys the old object, so a reference from an earlier call must not be kept across
// tests.
class LessonInATerminal : public testing::Test {
 protected:
  // Ends the shared session with the suite instead of leaving it to the destruction of static
  // objects at process exit.
  static void TearDownTestSuite() { shared_.end(); }
  // Hands out a session even when the menu was not reached, which is why the tests that use it
  // first assert showsMenu().
  static PtySession& sessionAtMenu() { return shared_.atMenu(); }

 private:
  static SharedMenuSession shared_;
};

SharedMenuSession LessonInATerminal::shared_;

TEST_F(LessonInATerminal, TheMenuShowsEveryCellInItsColorsWithTheCursorHidden) {
  PtySession& session = sessionAtMenu();
  ASSERT_TRUE(showsMenu(session)) << session.dump();
  // Rows and columns count from 1, as in the key letter table, so the two are compared without an
  // offset.
  for (int row = 1; row <= 23; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const ScreenCell cell = session.cell(row, column);
      const bool keyLetter = std::any_of(kMenuKeyLetters.begin(), kMenuKeyLetters.end(),
                                         [&](KeyLetter k) { return k.row == row && k.column == column; });
      // Tested before blanks are skipped, because a wrong background shows on a blank cell too.
      EXPECT_EQ(cell.background, kBlue) << "row " << row << " column " << column;
      if (cell.glyph == U' ') continue;  // a blank looks the same in any foreground
      EXPECT_EQ(cell.foreground, keyLetter ? kWhite : kLightGrey) << "row " << row << " column " << column;
      EXPECT_FALSE(cell.blink) << "row " << row << " column " << column;
    }
  }
  EXPECT_EQ(session.row(24), std::string(80, ' '));
  EXPECT_EQ(session.row(25), std::string(80, ' '));
  EXPECT_FALSE(session.cursorVisible());
}

// Colors are settled by the launch options, so each case runs in a session of its own and the
// shared one is not used.
TEST_F(LessonInATerminal, TheColorsComeFromTheOptionOverTheEnvironment) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<std::string> noColor;
    bool blue;
  };
  const Case cases[] = {
      {"COLORTERM=truecolor", {}, std::nullopt, true},
      {"NO_COLOR", {}, "1", false},
      {"--colors=mono over COLORTERM", {"--colors=mono"}, std::nullopt, false},
      {"--colors=truecolor over NO_COLOR", {"--colors=truecolor"}, "1", true},
  };
  // Options, sessions and cases keep the same order, so one index serves all three.
  std::vector<LaunchOptions> options(std::size(cases));
  for (std::size_t i = 0; i < options.size(); ++i) {
    options[i].arguments = cases[i].arguments;
    options[i].environment = {{"NO_COLOR", cases[i].noColor}};
  }
  const auto sessions = sessionsAtMenu(options);
  // sessionsAtMenu() returns an empty list if a single session fails; going on would index past
  // its end.
  ASSERT_EQ(sessions.size(), options.size());
  for (std::size_t i = 0; i < options.size(); ++i) {
    // One cell of the menu stands for the screen: it has exactly the menu's blue, or it does not.
    EXPECT_EQ(sessions[i]->cell(8, 20).background == kBlue, cases[i].blue) << cases[i].name;
  }
}

TEST_F(LessonInATerminal, AFrequencyIsComputedAndTheMenuComesBack) {
  PtySession& session = sessionAtMenu();
  ASSERT_TRUE(showsMenu(session)) << session.dump();
  session.type("f");
  ASSERT_TRUE(session.waitForText(kFrequencyPrompt)) << session.dump();
  EXPECT_TRUE(session.cursorVisible()) << "the cursor shows while a number is typed";
  EXPECT_EQ(session.cursorShape(), 2) << "an underline in overwrite mode";
  // The carriage return is the Enter key. A period of 50 gives 1/50, shown as .02 without a
  // leading zero.
  session.type("50\r");
  ASSERT_TRUE(session.waitForText("A freqüência é de:")) << session.dump();
  // The space after 50 rules out a longer entry such as 500.
  EXPECT_TRUE(session.row(9).starts_with(std::string(kFrequencyPrompt) + "50 ")) << session.dump();
  EXPECT_TRUE(session.row(12).starts_with("                 A freqüência é de:  .02 Hz. ")) << session.dump();
  EXPECT_FALSE(session.cursorVisible());
  session.type("p");
  EXPECT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
}

TEST_F(LessonInATerminal, AZeroPeriodShowsTheErrorPageAndTheSpaceReturnsToTheMenu) {
  PtySession& session = sessionAtMenu();
  ASSERT_TRUE(showsMenu(session)) << session.dump();
  session.type("f");
  ASSERT_TRUE(session.waitForText(kFrequencyPrompt)) << session.dump();
  // The frequency is 1 divided by the period, so zero has no result and leads to the error page
  // instead of row 12's answer.
  session.type("0\r");
  ASSERT_TRUE(session.waitForText("PRESSIONE ESPACO PARA CONTINUAR")) << session.dump();
  EXPECT_TRUE(session.row(4).find("ERRO!") != std::string::npos) << session.dump();
  EXPECT_TRUE(session.row(9).starts_with("     Ocorreu algum erro! As possiveis causas desse erro estão entre as"));
  EXPECT_TRUE(session.row(12).starts_with("      - Os valores de período/freqüência inseridos são iguais a zero."));
  EXPECT_TRUE(session.row(16).starts_with("      devido a formula usada ter um limite de 99999 ciclos."));
  EXPECT_TRUE(session.row(23).starts_with("                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>"));
  EXPECT_EQ(session.cell(23, 20).background, kBlue);
  // Read and done with, the program waits again, and the page is still there.
  ASSERT_TRUE(session.typeAndSettle("\rP")) << session.dump();
  EXPECT_TRUE(session.showsText("ERRO!")) << "Enter and P are ignored on the error page";
  session.type(" ");
  EXPECT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
}

TEST_F(LessonInATerminal, ALineThatIsNotANumberIsRefusedAndAskedAgain) {
  PtySession& session = sessionAtMenu();
  ASSERT_TRUE(showsMenu(session)) << session.dump();
  session.type("f");
  ASSERT_TRUE(session.waitForText(kFrequencyPrompt)) << session.dump();
  session.type("abc\r");
  ASSERT_TRUE(session.waitForText("Redo from start")) << session.dump();
  // The message on row 11 comes before the new prompt on row 12, so the text alone does not show
  // that the program has asked again.
  ASSERT_TRUE(session.waitUntil([&] { return session.row(12).starts_with(kFrequencyPrompt); })) << session.dump();
  EXPECT_TRUE(session.row(9).starts_with(std::string(kFrequencyPrompt) + "abc "));
  EXPECT_EQ(session.row(10), std::string(80, ' '));
  EXPECT_TRUE(session.row(11).starts_with("Redo from start "));
  // Answers the second prompt: 1/4 is .25, so the refused line has left nothing behind in the new
  // entry.
  session.type("4\r");
  EXPECT_TRUE(session.waitForText(" .25 Hz.")) << session.dump();
}

TEST_F(LessonInATerminal, CtrlSCtrlQAndCtrlZAreEnteredAsTheirGlyphsInsteadOfActingOnTheTerminal) {
  PtySession& session = sessionAtMenu();
  ASSERT_TRUE(showsMenu(session)) << session.dump();
  session.type("f");
  ASSERT_TRUE(session.waitForText(kFrequencyPrompt)) << session.dump();
  session.type("\x13");  // Ctrl+S: with flow control on, the terminal would stop here
  session.type("\x11");  // Ctrl+Q
  session.type("\x1a");  // Ctrl+Z: a character of the line editor, not a suspend
  session.type("\x01");  // Ctrl+A: a glyph on the screen, never a control code sent to the terminal
  // An ordinary character last: it can only appear behind the four glyphs if the program still
  // runs and its output still flows.
  session.type("5");
  // The glyphs stand in the order typed: ‼ for 0x13, ◄ for 0x11, → for 0x1A and ☺ for 0x01, their
  // code page 437 pictures.
  EXPECT_TRUE(session.waitUntil([&] { return session.row(9).starts_with(std::string(kFrequencyPrompt) + "‼◄→☺5"); }))
      << session.dump();
  EXPECT_FALSE(session.stopped());
}

TEST_F(LessonInATerminal, ATerminalTooSmallShowsANoticeUntilItIsLargeEnough) {
  // The size is given as rows, then columns. The steps of reachMenu() are done by hand here, since
  // the menu cannot appear at this size.
  PtySession session(withSize(20, 70));
  ASSERT_TRUE(session.waitUntil([&] { return session.rawMode(); }));
  session.type(" ");
  ASSERT_TRUE(session.waitForText("80")) << session.dump();
  EXPECT_FALSE(session.showsText("▓")) << "nothing of the screen is drawn wrapped:\n" << session.dump();

  session.resize(25, 80);
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();

  // The menu is already on the screen before this resize, so the wait also asks for row 26 at its
  // new width of 100 blanks.
  session.resize(30, 100);
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session) && session.row(26) == std::string(100, ' '); }))
      << session.dump();
  // Column 90 lies right of the 80-column screen, which stays at the top left corner when the
  // terminal grows.
  EXPECT_EQ(session.cell(5, 90).glyph, U' ');
  EXPECT_EQ(session.cell(5, 81).background, session.cell(30, 100).background) << "the margin is in one color";
}

}  // namespace
}  // namespace meridante::e2e
