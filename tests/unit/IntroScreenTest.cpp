// The introduction page cell by cell, and where its three keys lead.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "PageListing.h"
#include "screens/IntroScreen.h"

namespace meridante::testing {
namespace {

// Runs the introduction screen on a fake console whose keyboard is scripted in advance.
// introPage() gives the expected listing, row by row, that the first test compares with the
// screen. A run ends in one of two ways: an accepted key makes run() return the next screen, or
// the script runs out and KeysExhausted is thrown. The keys must therefore be queued before run()
// is called.
Listing introPage() {
  return framedPage("  │▓▓▓▓▓▓▓▓▓▓▓│              INTRODUÇÃO AO PROGRAMA              │▓▓▓▓▓▓▓▓▓▓▓│  ",
                    {
                        {9, "      Este programa foi feito para auxiliar a explicação sobre tensoes  "},
                        {10, "    alternadas, continuas e freqüência. "},
                        {11, "      Ele da as formulas de calculo de freqüência, tensão alternada e "},
                        {12, "    eficaz. Mostra tambem um gráfico de uma senoide cujo numero de ciclos"},
                        {13, "    é especificado pelo usuario. "},
                        {14, "      Mais detalhes veja a teoria da tensão continua, alternada, ou",
                             "                                            F         F"},
                        {15, "    se preferir, volte ao menu principal. ",
                             "                               F"},
                    });
}

TEST(IntroScreen, ShowsItsPageAndIgnoresKeysOutsideItsSet) {
  ConsoleFixture fix;
  pressKeysNoPageAccepts(fix.fake.keyboard);
  // None of these is c, a or p, so run() uses up the script and throws, which leaves the page
  // standing for the comparison below.
  fix.fake.keyboard.type(" eG");
  IntroScreen intro{fix.console};
  EXPECT_THROW(intro.run(), KeysExhausted);
  expectScreenShows(fix.console.screen(), introPage());
  // The last text of the listing is on row 15; the cursor waits at the start of the row below it.
  EXPECT_EQ(fix.console.cursorRow(), 16);
  EXPECT_EQ(fix.console.cursorColumn(), 1);
}

TEST(IntroScreen, EachChoiceKeyInEitherCaseLeadsOnAndClears) {
  const struct {
    const char* key;
    ScreenId next;
  } cases[] = {
      {"c", ScreenId::DcTheory}, {"C", ScreenId::DcTheory}, {"a", ScreenId::AcTheory},
      {"A", ScreenId::AcTheory}, {"p", ScreenId::Menu},     {"P", ScreenId::Menu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ConsoleFixture fix;
    fix.console.setColor(7, 1);
    // A refused key comes first, so each case also shows that the choice is still taken after one.
    fix.fake.keyboard.type("x");
    fix.fake.keyboard.type(c.key);
    fix.fake.keyboard.type("i");
    IntroScreen intro{fix.console};
    EXPECT_EQ(intro.run(), c.next);
    expectClearedBlue(fix.console);
    // Of the three queued keys, run() takes the x and the choice; only the i is left.
    EXPECT_EQ(fix.fake.keyboard.keys.size(), 1u) << "the key after the choice stays waiting";
  }
}

}  // namespace
}  // namespace meridante::testing
