// Both pages of the direct-voltage lesson cell by cell, the space between them, and the three keys.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "PageListing.h"
#include "screens/DcTheory.h"

namespace meridante::testing {
namespace {

// Runs the two-page lesson against scripted keys and compares the screen with two written-out
// listings that share one title row. The keys are queued before run() starts, so a test ends
// either with KeysExhausted, which shows that a page is still waiting, or with the ScreenId that a
// choice key leads to. The second page appears only after a space on the first, so the tests that
// reach it put a space near the start of their scripts.
constexpr std::string_view kTitleRow =
    "  │▓▓▓▓▓▓▓▓▓▓▓│             TEORIA DA TENSÃO CONTINUA            │▓▓▓▓▓▓▓▓▓▓▓│  ";

// The graphs: light red for the level line (with the space after it) and for the pulses;
// the arrow heads of the voltage axes are the house glyph.
Listing firstPage() {
  // Color letters line up with the text by column: 3 is cyan and C is light red. The pulses of the
  // right graph alternate between two rows: their high parts are at columns 52 to 54 and 58 to 60
  // of row 16, their low parts at 55 to 57 and 61 to 63 of row 19. Moving one row's text means
  // moving its color string too.
  return framedPage(kTitleRow,
                    {
                        {9, "     A tensão continua (VDC) é aquela que não muda sua polaridade com o"},
                        {10, "   tempo. Essa tensão pode ser continua constatante ou continua variavel.",
                             "                               33333333333333333333    33333333333333333"},
                        {11, "   A tensão continua constante mantem o seu valor em função do tempo,"},
                        {12, "   enquanto que, a tensão continua variavel varia seu valor, mas, sem "},
                        {13, "   mudar sua polaridade."},
                        {14, "     A seguir exemplos de tensoes continuas:"},
                        {15, "      v ⌂                                       v ⌂"},
                        {16, "      E │──────────────                         E │───   ───   ",
                             "         CCCCCCCCCCCCCCC                           CCCCCCCCCCCC"},
                        {17, "        │                                         │"},
                        {18, "        │                                         │"},
                        {19, "      0─┼───────────────>                       0─┼─────────────>",
                             "                                                      CCC   CCC"},
                        {20, "                        t                                       t"},
                        {21, "    TENSÃO CONTINUA CONSTANTE                 TENSÃO CONTINUA VARIAVEL"},
                        {23, "                    <<< PRESSIONE ESPACO PARA CONTINUAR >>>"},
                    });
}

Listing secondPage() {
  // The three single F letters mark the choice keys inside the words: column 38 of row 21 is the f
  // of "frequencia", column 55 the e of "periodo", and column 35 of row 22 the p of "principal".
  return framedPage(kTitleRow,
                    {
                        {9, "     A tensão continua variavel pode ser repetitiva ou periodica, ou se-"},
                        {10, "   ja, repetir um ciclo de mesmas caracteristicas a cada intervalo de "},
                        {11, "   tempo. Para toda função periodica, definimos período (T) como sendo o",
                             "                                                33333333333"},
                        {12, "   o tempo de duração de um ciclo completo, e freqüência (f) como sendo o",
                             "                                              33333333333333"},
                        {13, "   numero de ciclos em um intervalo de tempo igual a 1 segundo. A unidade"},
                        {14, "   do período é dada em segundos (s) e a freqüência em Hertz (Hz)."},
                        {15, "     A relação entre freqüência e período é a seguinte:"},
                        {17, "                        1                1"},
                        {18, "                   f = ───    ou    T = ───"},
                        {19, "                        T                f "},
                        {21, "     Se desejar voce pode calcular a frequencia ou o periodo de uma ten-",
                             "                                     F                F"},
                        {22, "   são variavel ou voltar ao menu principal.",
                             "                                  F"},
                    });
}

TEST(DcTheory, FirstPageShowsUntilTheSpaceBarWhateverElseIsPressed) {
  ConsoleFixture fix;
  // These are the second page's choice keys in both cases; the first page must not act on them.
  fix.fake.keyboard.type("FEPfep");
  pressKeysNoPageAccepts(fix.fake.keyboard);
  DcTheory lesson{fix.console};
  EXPECT_THROW(lesson.run(), KeysExhausted);
  expectScreenShows(fix.console.screen(), firstPage());
  // Checks the stored byte itself, not its glyph: six blanks, the v and another blank put the
  // arrow head of row 15 at column 9.
  EXPECT_EQ(fix.console.screen().cell(15, 9).glyph, 0x7F);
  EXPECT_EQ(fix.console.cursorRow(), 24);
  EXPECT_EQ(fix.console.cursorColumn(), 1);
}

TEST(DcTheory, SecondPageFollowsTheSpaceOnAClearedScreenAndIgnoresKeysOutsideItsSet) {
  ConsoleFixture fix;
  blackClearsAfterEveryWait(fix);
  // The x is ignored and the space turns the page. The space queued after the next keys therefore
  // reaches the second page, where it has no effect.
  fix.fake.keyboard.type("x ");
  pressKeysNoPageAccepts(fix.fake.keyboard);
  fix.fake.keyboard.type(" gA");
  DcTheory lesson{fix.console};
  EXPECT_THROW(lesson.run(), KeysExhausted);
  expectScreenShows(fix.console.screen(), secondPage());
  // One row below the last line of text, since this page has no prompt row.
  EXPECT_EQ(fix.console.cursorRow(), 23);
  EXPECT_EQ(fix.console.cursorColumn(), 1);
}

TEST(DcTheory, EachChoiceKeyInEitherCaseLeadsOnAndClears) {
  const struct {
    const char* key;
    ScreenId next;
  } cases[] = {
      {"f", ScreenId::FrequencyCalc}, {"F", ScreenId::FrequencyCalc}, {"e", ScreenId::PeriodCalc},
      {"E", ScreenId::PeriodCalc},    {"p", ScreenId::Menu},          {"P", ScreenId::Menu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A new console for each key keeps leftover keys and colors of one case out of the next.
    ConsoleFixture fix;
    fix.console.setColor(7, 1);
    fix.fake.keyboard.type(" x");  // typed ahead: the space ends the first page at once
    fix.fake.keyboard.type(c.key);
    fix.fake.keyboard.type("i");
    DcTheory lesson{fix.console};
    EXPECT_EQ(lesson.run(), c.next);
    expectClearedBlue(fix.console);
    // Of the queued keys, the space, the x and the choice are used up, which leaves just the i.
    EXPECT_EQ(fix.fake.keyboard.keys.size(), 1u) << "the key after the choice stays waiting";
  }
}

}  // namespace
}  // namespace meridante::testing
