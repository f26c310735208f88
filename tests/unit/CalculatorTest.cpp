// The frequency and period calculators and the error page they lead to.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "PageListing.h"
#include "calc/Calculator.h"
#include "calc/ErrorScreen.h"
#include "console/ProgramExit.h"

namespace meridante {
namespace {

using testing::ConsoleFixture;

using testing::ListedRow;
using testing::Listing;

// The listing of a framed page on a screen first cleared in `clear`'s color: the header,
// then the body rows from row 9 on, in order (an empty string is an empty row).
Listing framed(char clear, const std::string& titleRow, const std::vector<ListedRow>& body) {
  Listing listing{clear, '7', testing::headerRows(titleRow)};
  for (const ListedRow& r : body) listing.rows.push_back(r);
  return listing;
}

TEST(Calculator, FrequencyPageForOneValueCellByCell) {
  ConsoleFixture f;
  f.console.setColor(7, 1);
  f.fake.keyboard.type("50\rp");
  EXPECT_EQ(FrequencyCalculator(f.console).run(), ScreenId::Menu);
  testing::expectScreenShows(
      f.fake.display.last,
      framed('7', "  │▓▓▓▓▓▓▓▓▓▓▓│               CALCULO DE FRQUENCIA               │▓▓▓▓▓▓▓▓▓▓▓│  ",
             {
                 {9, "     Insira o período: 50"},
                 {12, "                 A freqüência é de:  .02 Hz."},
                 {15, "     Se desejar faca outro calculo de frequencia, ou volte ao menu ",
                  "                                      F"},
                 {16, "   principal.", "   F"},
             }));
  EXPECT_EQ(f.fake.display.last.cursorRow, 17);
  // After the key the screen is cleared blue.
  EXPECT_EQ(f.rowText(12), std::string(80, ' '));
  EXPECT_EQ(f.rowAttrs(25), std::string(80, '7'));
}

TEST(Calculator, ResultsInTheProgramsNumberFormat) {
  struct Case {
    bool frequency;
    const char* typed;
    std::string row12;
  };
  const Case cases[] = {
      {true, "50", "                 A freqüência é de:  .02 Hz."},
      {true, "0.003", "                 A freqüência é de:  333.3333 Hz."},
      {true, "3", "                 A freqüência é de:  .3333333 Hz."},
      {true, "-4", "                 A freqüência é de: -.25 Hz."},
      {true, "1E-07", "                 A freqüência é de:  1E+07 Hz."},
      {true, "1E+38", "                 A freqüência é de:  1E-38 Hz."},
      {true, "3.4E+38", "                 A freqüência é de:  2.941177E-39 Hz."},
      {true, "1", "                 A freqüência é de:  1 Hz."},
      {false, "50", "                 O período é de:  .02 s."},
      {false, "60", "                 O período é de:  1.666667E-02 s."},
      {false, "1", "                 O período é de:  1 s."},
      {false, "1E+08", "                 O período é de:  1E-08 s."},
  };
  for (const Case& c : cases) {
    ConsoleFixture f;
    f.fake.keyboard.type(std::string(c.typed) + "\rP");
    if (c.frequency) {
      FrequencyCalculator(f.console).run();
    } else {
      PeriodCalculator(f.console).run();
    }
    EXPECT_EQ(testing::trimmedRowTextOf(f.fake.display.last, 12), c.row12) << c.typed;
  }
}

TEST(Calculator, ZeroAndValuesWithoutAReciprocalLeadToTheErrorPageAtOnce) {
  for (const char* typed : {"0", "-0", "0.000", "", "1E-39", "-2.9E-39", "1E-46"}) {
    ConsoleFixture f;
    f.fake.keyboard.type(std::string(typed) + "\r");
    EXPECT_EQ(PeriodCalculator(f.console).run(), ScreenId::Error) << typed;
    EXPECT_EQ(f.rowText(12), std::string(80, ' ')) << typed;  // no result row
    EXPECT_EQ(f.console.cursorRow(), 10) << typed;
    EXPECT_TRUE(f.fake.keyboard.keys.empty());
  }
}

TEST(Calculator, ClosingKeysOfEachScreen) {
  struct Case {
    bool frequency;
    const char* keys;
    ScreenId next;
  };
  const Case cases[] = {
      {true, "f", ScreenId::FrequencyCalc}, {true, "F", ScreenId::FrequencyCalc}, {true, "Ep", ScreenId::Menu},
      {false, "e", ScreenId::PeriodCalc},   {false, "FE", ScreenId::PeriodCalc},   {false, " \rP", ScreenId::Menu},
  };
  for (const Case& c : cases) {
    ConsoleFixture f;
    f.fake.keyboard.type(std::string("2\r") + c.keys);
    const ScreenId next = c.frequency ? FrequencyCalculator(f.console).run() : PeriodCalculator(f.console).run();
    EXPECT_EQ(next, c.next) << c.keys;
    EXPECT_TRUE(f.fake.keyboard.keys.empty()) << c.keys;
  }
}

TEST(Calculator, IgnoredKeysLeaveTheScreenUnchanged) {
  ConsoleFixture f;
  f.fake.keyboard.type("8\rxyz\r ");
  f.fake.keyboard.press(KeyEvent::extended(scan::kF1));
  EXPECT_THROW(FrequencyCalculator(f.console).run(), testing::KeysExhausted);
  EXPECT_EQ(f.console.screen().cells, f.fake.display.last.cells);
  const std::string result = "                 A freqüência é de:  .125 Hz.";
  EXPECT_EQ(f.rowText(12), result + std::string(80 - testing::utf8Length(result), ' '));
}

TEST(ErrorScreen, PageCellByCellOnBlueAndOnBlack) {
  const std::string title = "  │▓▓▓▓▓▓▓▓▓▓▓│                      ERRO!                       │▓▓▓▓▓▓▓▓▓▓▓│  ";
  const std::vector<ListedRow> body = {
      {9, "     Ocorreu algum erro! As possiveis causas desse erro estão entre as"},
      {10, "   listadas abaixo:"},
      {12, "      - Os valores de período/freqüência inseridos são iguais a zero."},
      {13, "      E consequentemente é impossivel a divisão de 1 por 0."},
      {15, "      - O valor inserido para o gráfico e muito grande para ser calculado"},
      {16, "      devido a formula usada ter um limite de 99999 ciclos."},
      {23, "                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>"},
  };
  // From a calculator: 7 on 1 is current, the whole display is blue.
  {
    ConsoleFixture f;
    f.console.setColor(7, 1);
    f.fake.keyboard.type("P\r ");
    EXPECT_EQ(ErrorScreen(f.console).run(), ScreenId::Menu);
    testing::expectScreenShows(f.console.screen(), framed('7', title, body));
    EXPECT_EQ(f.console.cursorRow(), 24);
  }
  // From the sine plot: the return to the text mode left 7 on 0; only printed cells are blue.
  {
    ConsoleFixture f;
    f.fake.keyboard.type(" ");
    ErrorScreen(f.console).run();
    testing::expectScreenShows(f.console.screen(), framed('.', title, body));
  }
}

}  // namespace
}  // namespace meridante
