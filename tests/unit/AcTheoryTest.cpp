// Both pages of the alternating-voltage lesson cell by cell, the space between them, and the two keys.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "PageListing.h"
#include "screens/AcTheory.h"

namespace meridante::testing {
namespace {

// Eighty columns: 15 of box on either side and 50 between for the title. Both pages are checked
// against it, so the title row has to survive the change of page.
constexpr std::string_view kTitleRow =
    "  │▓▓▓▓▓▓▓▓▓▓▓│            TEORIA DA TENSÃO ALTERNADA            │▓▓▓▓▓▓▓▓▓▓▓│  ";

// The formula row is light red from column 1; every symbol of the list stands at column 13
// after a light red space.
Listing firstPage() {
  // Each entry gives a row, its text and, under the text, a color digit for each column that
  // departs from the default. In row 9 the 3s cover columns 8-29, which is "tensão alternada
  // (VAC)"; in row 16 the Cs cover 12-16, the space and then "v(t)". The formula's row takes one
  // color as a fourth value instead of a string of digits.
  return framedPage(kTitleRow,
                    {
                        {9, "     A tensão alternada (VAC) é aquela que muda de polaridade com o tempo.",
                            "       3333333333333333333333"},
                        {10, "   A tensão alternada que nos e fornecida, atraves da rede eletrica, é "},
                        {11, "   por questoes de geração e distribuição senoidal, ou seja, obedece a "},
                        {12, "   uma função do tipo:"},
                        {14, "                         v(t) = Vmax.sen(wt+Θ)", "", 'C'},
                        {16, "     Onde:  v(t) é o valor instantaneo da tensão.",
                             "           CCCCC"},
                        {17, "            Vmax é o valor que a tensão pode atingir, tambem denominada",
                             "           CCCCC"},
                        {18, "             de amplitude ou tensão de pico (Vp).",
                             "                333333333   33333333333333333333"},
                        {19, "            w é a velocidade angular (w = 2πf ou w = 2π/T).",
                             "           CC"},
                        {20, "            t é um instante qualquer.",
                             "           CC"},
                        {21, "            Θ é o angulo de defasagem inicial.",
                             "           CC"},
                        {23, "                    <<< PRESSIONE ESPACO PARA CONTINUAR >>>"},
                    });
}

// "valor eficaz (Vef)" is cyan across rows 10 and 11, the three leading spaces of row 11 included.
Listing secondPage() {
  // The two single Fs mark the keys this page takes: column 29 of row 20 is the g of "grafico",
  // column 46 of row 22 the p of "principal". The cyan of rows 10 and 11 starts at column 69 and
  // ends at column 15, before the comma.
  return framedPage(kTitleRow,
                    {
                        {9, "     Alem do valor de pico (Vp), temos o valor pico-a-pico (Vpp) que e",
                            "                                         33333333333333333333333"},
                        {10, "   igual a variação máxima entre o ciclo positivo e o negativo, e o valor",
                             "                                                                    33333"},
                        {11, "   eficaz (Vef), que equivale a uma tensão continua a qual aplicada a",
                             "333333333333333"},
                        {12, "   um elemento resistivo, dissipa a mesma potência que a alternada em"},
                        {13, "   questão, ou seja é a tensão dessa onda medida por um multimetro. Para"},
                        {14, "   tensão alternada senoidal:"},
                        {16, "                             Vp "},
                        {17, "                      Vef = ────"},
                        {18, "                             √2 "},
                        {20, "     Voce pode agora ver um grafico de uma senoide onde voce especifica",
                             "                            F"},
                        {21, "   o numero de ciclos a ser mostrado. Para sair do gráfico aperte 0 e de-"},
                        {22, "   pois ENTER. Ou se preferir, volte ao menu principal.",
                             "                                             F"},
                    });
}

TEST(AcTheory, FirstPageShowsUntilTheSpaceBarWhateverElseIsPressed) {
  ConsoleFixture fix;
  // These are the second page's choices in both cases. Typed here they must do nothing, or run()
  // would return and no KeysExhausted would come.
  fix.fake.keyboard.type("GPgp");
  pressKeysNoPageAccepts(fix.fake.keyboard);
  AcTheory lesson{fix.console};
  // The lesson has no way out but a choice key, so running out of keys is what stops it, with the
  // page still on the screen to be compared.
  EXPECT_THROW(lesson.run(), KeysExhausted);
  expectScreenShows(fix.console.screen(), firstPage());
  // The row below the prompt, which is the page's last text, in row 23.
  EXPECT_EQ(fix.console.cursorRow(), 24);
  EXPECT_EQ(fix.console.cursorColumn(), 1);
}

TEST(AcTheory, SecondPageFollowsTheSpaceOnAClearedScreenAndIgnoresKeysOutsideItsSet) {
  ConsoleFixture fix;
  blackClearsAfterEveryWait(fix);
  // The x must be passed over and the space must end the first page; the keys after it belong to
  // the second.
  fix.fake.keyboard.type("x ");
  pressKeysNoPageAccepts(fix.fake.keyboard);
  // The space has done its work on the first page and must not count again here; f and E are
  // letters next to the G that does.
  fix.fake.keyboard.type(" fE");
  AcTheory lesson{fix.console};
  EXPECT_THROW(lesson.run(), KeysExhausted);
  expectScreenShows(fix.console.screen(), secondPage());
  // The second page's text ends in row 22, one row higher than the first page's.
  EXPECT_EQ(fix.console.cursorRow(), 23);
  EXPECT_EQ(fix.console.cursorColumn(), 1);
}

TEST(AcTheory, EachChoiceKeyInEitherCaseLeadsOnAndClears) {
  const struct {
    const char* key;
    ScreenId next;
  } cases[] = {
      {"g", ScreenId::SinePlot}, {"G", ScreenId::SinePlot}, {"p", ScreenId::Menu}, {"P", ScreenId::Menu},
  };
  // A new fixture for each key, so that neither screen nor waiting keys carry over from the case
  // before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ConsoleFixture fix;
    fix.console.setColor(7, 1);
    fix.fake.keyboard.type(" x");  // typed ahead: the space ends the first page at once
    fix.fake.keyboard.type(c.key);
    // A marker behind the choice: if the lesson read one key too many, the queue below would be
    // empty instead of holding one.
    fix.fake.keyboard.type("i");
    AcTheory lesson{fix.console};
    EXPECT_EQ(lesson.run(), c.next);
    expectClearedBlue(fix.console);
    EXPECT_EQ(fix.fake.keyboard.keys.size(), 1u) << "the key after the choice stays waiting";
  }
}

}  // namespace
}  // namespace meridante::testing
