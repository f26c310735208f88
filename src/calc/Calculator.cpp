// The calculator screen and the two tables of its texts.
#include "calc/Calculator.h"

#include <cmath>
#include <limits>

#include "console/TextConsole.h"
#include "pages/Choice.h"

namespace meridante {

namespace {

constexpr std::array<Row, 2> kFrequencyClosing = {
    row(Run{kBody, "     Se desejar faca outro calculo de "}, Run{kKeyLetter, "f"}, Run{kBody, "requencia, ou volte ao menu "}),
    row(Run{kBody, "   "}, Run{kKeyLetter, "p"}, Run{kBody, "rincipal."}),
};

constexpr std::array<Row, 2> kPeriodClosing = {
    row(Run{kBody, "     Se desejar faca outro calculo de p"}, Run{kKeyLetter, "e"}, Run{kBody, "riodo, ou volte ao menu"}),
    row(Run{kBody, "   "}, Run{kKeyLetter, "p"}, Run{kBody, "rincipal."}),
};

// The largest magnitude whose reciprocal overflows single precision: 1 / 2^-128 = 2^128 is
// beyond the largest single, the reciprocal of any larger magnitude fits.
constexpr float kLargestMagnitudeWithoutReciprocal = 0x1p-128f;
static_assert(1.0 / static_cast<double>(kLargestMagnitudeWithoutReciprocal) > std::numeric_limits<float>::max());
static_assert(1.0 / (static_cast<double>(kLargestMagnitudeWithoutReciprocal) + 0x1p-149) <
              std::numeric_limits<float>::max());  // the next single up

}  // namespace

const CalculatorTable kFrequencyCalculatorTable{
    .titleRow = "  │▓▓▓▓▓▓▓▓▓▓▓│               CALCULO DE FRQUENCIA               │▓▓▓▓▓▓▓▓▓▓▓│  "_cp,
    .prompt = "     Insira o período: "_cp,
    .resultText = "                 A freqüência é de: "_cp,
    .unit = "Hz.",
    .closingRows = kFrequencyClosing,
    .screen = ScreenId::FrequencyCalc,
};

const CalculatorTable kPeriodCalculatorTable{
    .titleRow = "  │▓▓▓▓▓▓▓▓▓▓▓│                CALCULO DE PERIODO                │▓▓▓▓▓▓▓▓▓▓▓│  "_cp,
    .prompt = "     Insira a freqüência: "_cp,
    .resultText = "                 O período é de: "_cp,
    .unit = "s.",
    .closingRows = kPeriodClosing,
    .screen = ScreenId::PeriodCalc,
};

ScreenId runCalculator(TextConsole& console, const CalculatorTable& table) {
  drawPage(console, Page{table.titleRow, {}});
  const float value = console.inputNumber(table.prompt);
  // A zero has no reciprocal; nor has, in single precision, a magnitude of 2^-128 or
  // less: both lead to the error page before any division.
  if (value == 0.0f || std::fabs(value) <= kLargestMagnitudeWithoutReciprocal) return ScreenId::Error;
  const float result = 1.0f / value;
  console.printText("", true);
  console.printText("", true);
  console.printText(table.resultText);
  console.printNumber(result);
  console.printText(table.unit, true);
  console.printText("", true);
  console.printText("", true);
  drawRows(console, table.closingRows);
  return chooseAndClear(console, table.screen);
}

}  // namespace meridante
