// The frequency and period calculators and the error page they lead to.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "ScreenTestSupport.h"
#include "calc/Calculator.h"
#include "calc/ErrorScreen.h"
#include "console/ProgramExit.h"

namespace meridante {
namespace {

using testing::ConsoleFixture;

const std::vector<std::string> kHeaderTop = {
    "  ┌──────────────────────────────────────────────────────────────────────────┐  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓┌──────────────────────────────────────────────────┐▓▓▓▓▓▓▓▓▓▓▓│  ",
};
const std::vector<std::string> kHeaderBottom = {
    "  │▓▓▓▓▓▓▓▓▓▓▓└──────────────────────────────────────────────────┘▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  └──────────────────────────────────────────────────────────────────────────┘  ",
};

std::vector<std::string> header(const std::string& titleRow) {
  std::vector<std::string> rows = kHeaderTop;
  rows.push_back(titleRow);
  rows.insert(rows.end(), kHeaderBottom.begin(), kHeaderBottom.end());
  rows.emplace_back();
  return rows;
}

ScreenState shownWhileWaiting(const ConsoleFixture& f) { return f.fake.display.last; }

void expectShown(const ConsoleFixture& f, const testing::ScreenListing& listing) {
  ConsoleFixture shown;
  const_cast<ScreenState&>(shown.console.screen()) = shownWhileWaiting(f);
  testing::expectScreen(shown, listing);
}

TEST(Calculator, FrequencyPageForOneValueCellByCell) {
  ConsoleFixture f;
  f.console.setColor(7, 1);
  f.fake.keyboard.type("50\rp");
  EXPECT_EQ(FrequencyCalculator(f.console).run(), ScreenId::Menu);
  testing::ScreenListing listing;
  listing.rows = header("  │▓▓▓▓▓▓▓▓▓▓▓│               CALCULO DE FRQUENCIA               │▓▓▓▓▓▓▓▓▓▓▓│  ");
  listing.rows.insert(listing.rows.end(), {
                                              "     Insira o período: 50",
                                              "",
                                              "",
                                              "                 A freqüência é de:  .02 Hz.",
                                              "",
                                              "",
                                              "     Se desejar faca outro calculo de frequencia, ou volte ao menu ",
                                              "   principal.",
                                          });
  listing.colours.assign(16, "");
  listing.colours[14] = std::string(38, '7') + 'F';
  listing.colours[15] = "777F";
  expectShown(f, listing);
  EXPECT_EQ(shownWhileWaiting(f).cursorRow, 17);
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
    ConsoleFixture shown;
    const_cast<ScreenState&>(shown.console.screen()) = f.fake.display.last;
    const std::size_t length = testing::utf8Length(c.row12);
    EXPECT_EQ(shown.rowText(12), c.row12 + std::string(80 - length, ' ')) << c.typed;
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
  std::vector<std::string> rows = header("  │▓▓▓▓▓▓▓▓▓▓▓│                      ERRO!                       │▓▓▓▓▓▓▓▓▓▓▓│  ");
  rows.insert(rows.end(), {
                              "     Ocorreu algum erro! As possiveis causas desse erro estão entre as",
                              "   listadas abaixo:",
                              "",
                              "      - Os valores de período/freqüência inseridos são iguais a zero.",
                              "      E consequentemente é impossivel a divisão de 1 por 0.",
                              "",
                              "      - O valor inserido para o gráfico e muito grande para ser calculado",
                              "      devido a formula usada ter um limite de 99999 ciclos.",
                              "", "", "", "", "", "",
                              "                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>",
                          });
  // From a calculator: 7 on 1 is current, the whole display is blue.
  {
    ConsoleFixture f;
    f.console.setColor(7, 1);
    f.fake.keyboard.type("P\r ");
    EXPECT_EQ(ErrorScreen(f.console).run(), ScreenId::Menu);
    testing::expectScreen(f, {rows, {}, '7'});
  }
  // From the sine plot: the return to the text mode left 7 on 0; only printed cells are blue.
  {
    ConsoleFixture f;
    f.fake.keyboard.type(" ");
    ErrorScreen(f.console).run();
    testing::ScreenListing listing{rows, {}, '.'};
    for (std::size_t i = 0; i < 25; ++i) {
      const std::size_t width = i < rows.size() ? testing::utf8Length(rows[i]) : 0;
      listing.colours.push_back(std::string(width, '7'));
    }
    testing::expectScreen(f, listing);
  }
}

}  // namespace
}  // namespace meridante
