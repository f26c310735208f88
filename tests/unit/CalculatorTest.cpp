// The frequency and period calculators: the page, the results, the values that lead to the error page, the keys.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "PageListing.h"
#include "calc/Calculator.h"
#include "console/ProgramExit.h"

namespace meridante {
namespace {

using testing::ConsoleFixture;

TEST(Calculator, FrequencyPageForOneValueCellByCell) {
  ConsoleFixture f;
  f.console.setColor(7, 1);
  f.fake.keyboard.type("50\rp");
  EXPECT_EQ(runFrequencyCalculator(f.console), ScreenId::Menu);
  // The page is checked in display.last, the last frame shown, because the closing key has cleared
  // the console's own cells by the time the calculator returns. In rows 15 and 16 the second
  // string puts attribute F under the f of "frequencia" and the p of "principal", the two keys
  // that answer the page.
  testing::expectScreenShows(
      f.fake.display.last,
      testing::framedPage("  │▓▓▓▓▓▓▓▓▓▓▓│               CALCULO DE FRQUENCIA               │▓▓▓▓▓▓▓▓▓▓▓│  ",
                          {
                              {9, "     Insira o período: 50"},
                              {12, "                 A freqüência é de:  .02 Hz."},
                              {15, "     Se desejar faca outro calculo de frequencia, ou volte ao menu ",
                               "                                      F"},
                              {16, "   principal.", "   F"},
                          },
                          '7'));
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
  // Results carry at most seven significant digits, no zero before the point, and a leading space
  // where a minus would stand. 1/3 fits as .3333333, but 1/60 would need eight decimals to keep
  // its seven digits, so it goes to exponent form as 1.666667E-02, while 1/50 stays .02.
  const Case cases[] = {
      {true, "50", "                 A freqüência é de:  .02 Hz."},
      {true, "0.003", "                 A freqüência é de:  333.3333 Hz."},
      {true, "3", "                 A freqüência é de:  .3333333 Hz."},
      {true, "-4", "                 A freqüência é de: -.25 Hz."},
      {true, "1E-07", "                 A freqüência é de:  1E+07 Hz."},
      {true, "1E+38", "                 A freqüência é de:  1E-38 Hz."},
      {true, "3.4E+38", "                 A freqüência é de:  2.941177E-39 Hz."},
      // The least magnitude with a reciprocal, 2^-128 + 2^-149: the reciprocal just below the largest single.
      {true, "2.938737E-39", "                 A freqüência é de:  3.402822E+38 Hz."},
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
      runFrequencyCalculator(f.console);
    } else {
      runPeriodCalculator(f.console);
    }
    // Row 12 is read from the last frame shown, since the P that ends the page also clears the
    // console.
    EXPECT_EQ(testing::trimmedRowTextOf(f.fake.display.last, 12), c.row12) << c.typed;
  }
}

// An empty entry counts as zero here, and 1E-46 becomes zero in single precision. The others are
// not zero but too small: 1/1E-39 is 1E+39, above the largest single of about 3.4E+38. The sign
// makes no difference.
TEST(Calculator, ZeroAndValuesWithoutAReciprocalLeadToTheErrorPageAtOnce) {
  // 2.938736E-39 rounds to 2^-128 exactly, the largest magnitude whose reciprocal overflows.
  for (const char* typed : {"0", "-0", "0.000", "", "1E-39", "-2.9E-39", "1E-46", "2.938736E-39", "-2.938736E-39"}) {
    ConsoleFixture f;
    // The closing choice typed too, so that a result page would end on it instead of waiting.
    f.fake.keyboard.type(std::string(typed) + "\rP");
    EXPECT_EQ(runPeriodCalculator(f.console), ScreenId::Error) << typed;
    EXPECT_EQ(f.rowText(12), std::string(80, ' ')) << typed;  // no result row
    EXPECT_EQ(f.console.cursorRow(), 10) << typed;
    // The key left over is the P: Enter ended the entry, and the error was chosen without waiting
    // for a closing key.
    EXPECT_EQ(f.fake.keyboard.keys.size(), 1u) << "nothing read after the entry";
  }
}

TEST(Calculator, ClosingKeysOfEachScreen) {
  struct Case {
    bool frequency;
    const char* keys;
    ScreenId next;
  };
  // Each page repeats on its own letter, f for frequency and e for period, and leaves on p, in
  // either case. The other page's letter is skipped, so "Ep" reaches the menu through its p and
  // "FE" repeats the period page through its E.
  const Case cases[] = {
      {true, "f", ScreenId::FrequencyCalc}, {true, "F", ScreenId::FrequencyCalc}, {true, "Ep", ScreenId::Menu},
      {false, "e", ScreenId::PeriodCalc},   {false, "FE", ScreenId::PeriodCalc},   {false, " \rP", ScreenId::Menu},
  };
  for (const Case& c : cases) {
    ConsoleFixture f;
    f.fake.keyboard.type(std::string("2\r") + c.keys);
    const ScreenId next = c.frequency ? runFrequencyCalculator(f.console) : runPeriodCalculator(f.console);
    EXPECT_EQ(next, c.next) << c.keys;
    // An empty queue shows that the skipped keys were read and dropped, not left for the next
    // screen.
    EXPECT_TRUE(f.fake.keyboard.keys.empty()) << c.keys;
  }
}

TEST(Calculator, IgnoredKeysLeaveTheScreenUnchanged) {
  ConsoleFixture f;
  f.fake.keyboard.type("8\rxyz\r ");
  f.fake.keyboard.press(KeyEvent::extended(scan::kF1));
  // None of these keys closes the page, so it goes on asking until the scripted keyboard runs out;
  // that exception is what brings control back to the test.
  EXPECT_THROW(runFrequencyCalculator(f.console), testing::KeysExhausted);
  EXPECT_EQ(f.console.screen().cells, f.fake.display.last.cells);
  const std::string result = "                 A freqüência é de:  .125 Hz.";
  // The padding counts characters, not bytes: ü, ê and é take two bytes each in UTF-8, so
  // result.size() would leave the expected row three spaces short.
  EXPECT_EQ(f.rowText(12), result + std::string(80 - testing::utf8Length(result), ' '));
}

}  // namespace
}  // namespace meridante
