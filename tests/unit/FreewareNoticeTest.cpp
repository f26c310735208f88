// The freeware notice cell by cell, and its space wait.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "PageListing.h"
#include "screens/FreewareNotice.h"

namespace meridante::testing {
namespace {

Listing noticePage() {
  return framedPage("  │▓▓▓▓▓▓▓▓▓▓▓│               REGISTRO DO PROGRAMA               │▓▓▓▓▓▓▓▓▓▓▓│  ",
                    {
                        {9, "     Este programa é Freeware, não tem limite de uso e nem necessidade"},
                        {10, "   de registro. Pode ser distribuido livremente e usado por qualquer "},
                        {11, "   pessoa. So é vetado qualquer alteração no conteudo deste software."},
                        {22, "                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>"},
                    });
}

TEST(FreewareNotice, ShowsItsPageUntilTheSpaceBarWhateverElseIsPressed) {
  ConsoleFixture fix;
  pressKeysNoPageAccepts(fix.fake.keyboard);
  fix.fake.keyboard.type("SPO");
  FreewareNotice notice{fix.console};
  // The notice must not return for any of the keys queued above, so the run can end only with
  // KeysExhausted, once the typed keys have run out. A page that accepted one of them would return
  // normally and fail here.
  EXPECT_THROW(notice.run(), KeysExhausted);
  expectScreenShows(fix.console.screen(), noticePage());
  EXPECT_EQ(fix.console.cursorRow(), 23);
  EXPECT_EQ(fix.console.cursorColumn(), 1);
}

TEST(FreewareNotice, TheSpaceBarLeadsToTheMenuAndLeavesThePageOnTheDisplay) {
  ConsoleFixture fix;
  // The x and the Enter are passed over, the space ends the wait and the i is not read, so one of
  // the four keys is left. A page that read ahead or emptied the queue would leave none.
  fix.fake.keyboard.type("x\r i");
  FreewareNotice notice{fix.console};
  EXPECT_EQ(notice.run(), ScreenId::Menu);
  expectScreenShows(fix.console.screen(), noticePage());
  EXPECT_EQ(fix.fake.keyboard.keys.size(), 1u) << "the key after the space stays waiting";
}

}  // namespace
}  // namespace meridante::testing
