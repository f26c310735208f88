// The whole lesson read by keys in a real terminal emulator, from the title to the exit.
#include <gtest/gtest.h>

#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

// Types a key and waits for a text that the next page shows.
::testing::AssertionResult step(PtySession& session, std::string_view keys, std::string_view shows) {
  session.type(keys);
  if (session.waitForText(shows)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "after \"" << keys << "\" no \"" << shows << "\" in\n" << session.dump();
}

TEST(WalkthroughInATerminal, EveryScreenFromTheTitleToTheExit) {
  PtySession session;
  // The maker's banner, then the title banner with its blinking tag; the square waves
  // around it and the version tag do not blink.
  ASSERT_TRUE(session.waitForText("*** VERSÃO FREEWARE ***")) << session.dump();
  EXPECT_TRUE(session.cell(21, 29).blink);
  EXPECT_TRUE(session.cell(21, 51).blink);
  EXPECT_FALSE(session.cell(21, 23).blink);
  EXPECT_FALSE(session.cell(20, 6).blink);
  EXPECT_EQ(session.cell(23, 21).foreground, kLightCyan);
  EXPECT_TRUE(session.showsText("v1.0"));

  ASSERT_TRUE(step(session, " ", "MENU PRINCIPAL:"));
  ASSERT_TRUE(step(session, "i", "INTRODUÇÃO AO PROGRAMA"));
  ASSERT_TRUE(step(session, "c", "TENSÃO CONTINUA CONSTANTE"));
  EXPECT_EQ(session.cell(15, 9).glyph, U'⌂');
  EXPECT_EQ(session.cell(16, 10).foreground, (Rgb{0xFF, 0x55, 0x55}));
  ASSERT_TRUE(step(session, " ", "A relação entre freqüência e período é a seguinte:"));
  ASSERT_TRUE(step(session, "e", "Insira a freqüência: "));
  ASSERT_TRUE(step(session, "60\r", "O período é de:  1.666667E-02 s."));
  ASSERT_TRUE(step(session, "p", "MENU PRINCIPAL:"));
  ASSERT_TRUE(step(session, "A", "v(t) = Vmax.sen(wt+Θ)"));
  ASSERT_TRUE(step(session, " ", "Vef = ────"));
  EXPECT_EQ(session.cell(18, 30).glyph, U'√');
  ASSERT_TRUE(step(session, "p", "MENU PRINCIPAL:"));
  ASSERT_TRUE(step(session, "t", "CREDITOS DO PROGRAMA"));
  ASSERT_TRUE(step(session, " ", "MENU PRINCIPAL:"));
  ASSERT_TRUE(step(session, "o", "Este programa é Freeware"));
  ASSERT_TRUE(step(session, " ", "MENU PRINCIPAL:"));
  ASSERT_TRUE(step(session, "g", "Numero de ciclos (0 para sair): "));
  EXPECT_TRUE(session.row(23).starts_with("                   Numero de ciclos (0 para sair): ")) << session.dump();
  ASSERT_TRUE(step(session, "2\r", "Numero de ciclos (0 para sair): 2"));
  ASSERT_TRUE(step(session, "0\r", "MENU PRINCIPAL:"));
  EXPECT_EQ(session.cell(24, 1).background, kBlack) << "the first clear after the plot is black";
  ASSERT_TRUE(step(session, "p", "CALCULO DE PERIODO"));
  ASSERT_TRUE(step(session, "0\r", "ERRO!"));
  ASSERT_TRUE(step(session, " ", "MENU PRINCIPAL:"));
  session.type("s");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, exitedWith(0));
}

}  // namespace
}  // namespace meridante::e2e
