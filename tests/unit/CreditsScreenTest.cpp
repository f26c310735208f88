// The credits page cell by cell, and its space wait.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "PageListing.h"
#include "screens/CreditsScreen.h"

namespace meridante::testing {
namespace {

// The author, the contact address and the maker in bright white; paragraphs open with five
// spaces and go on with three.
Listing creditsPage() {
  // The second string of a row gives colors by column, with F for bright white and a blank for the
  // page's usual color. In row 12 seven blanks come before 18 letters, so columns 8 to 25 are
  // expected white.
  return framedPage("  │▓▓▓▓▓▓▓▓▓▓▓│               CREDITOS DO PROGRAMA               │▓▓▓▓▓▓▓▓▓▓▓│  ",
                    {
                        {9, "     Este programa foi escrito por Rodrigo Teixeira, em junho de 1997,",
                            "                                   FFFFFFFFFFFFFFFF"},
                        {10, "   para o ensino de eletricidade básica. Envie suas perguntas, sugestões"},
                        {11, "   e avisos de problemas para o endereço rteixeira@example.com",
                             "                                         FFFFFFFFFFFFFFFFFFFFF"},
                        {12, "     A VORTAMIR SOFTWARES é uma pequena empresa brasileira dedicada ao",
                             "       FFFFFFFFFFFFFFFFFF"},
                        {13, "   desenvolvimento de programas educativos, que tornam o estudo da"},
                        {14, "   eletricidade e de outras ciências exatas mais agradável para estudan-"},
                        {15, "   tes e professores."},
                        {16, "     O nome VORTAMIR SOFTWARES vem de vórtice, o giro que não para, como"},
                        {17, "   a curiosidade de quem aprende."},
                        {20, "                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>"},
                    });
}

// The keys are queued before run() starts. When none of them ends the page, the next read finds
// the queue empty and throws KeysExhausted, which proves that the page was still waiting.
TEST(CreditsScreen, ShowsItsPageUntilTheSpaceBarWhateverElseIsPressed) {
  ConsoleFixture fix;
  pressKeysNoPageAccepts(fix.fake.keyboard);
  fix.fake.keyboard.type("SPT");
  CreditsScreen credits{fix.console};
  EXPECT_THROW(credits.run(), KeysExhausted);
  expectScreenShows(fix.console.screen(), creditsPage());
  // The cursor waits on the row below the prompt, which stands in row 20.
  EXPECT_EQ(fix.console.cursorRow(), 21);
  EXPECT_EQ(fix.console.cursorColumn(), 1);
}

TEST(CreditsScreen, TheSpaceBarLeadsToTheMenuAndLeavesThePageOnTheDisplay) {
  ConsoleFixture fix;
  // The x and the Enter are passed over and the space ends the page, so the i is never read and
  // remains as the one key counted below.
  fix.fake.keyboard.type("x\r i");
  CreditsScreen credits{fix.console};
  EXPECT_EQ(credits.run(), ScreenId::Menu);
  expectScreenShows(fix.console.screen(), creditsPage());
  EXPECT_EQ(fix.fake.keyboard.keys.size(), 1u) << "the key after the space stays waiting";
}

}  // namespace
}  // namespace meridante::testing
