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

// The smallest magnitude whose reciprocal still fits single precision: 2^-128 and below
// would overflow.
constexpr float kLargestSafeMagnitude = 0x1p-128f;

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

ScreenId Calculator::run() {
  drawPage(console_, Page{table_.titleRow, {}});
  const float value = console_.inputNumber(table_.prompt);
  // A zero has no reciprocal; nor has, in single precision, a magnitude of 2^-128 or
  // less: both lead to the error page before any division.
  if (value == 0.0f || std::fabs(value) <= kLargestSafeMagnitude) return ScreenId::Error;
  const float result = 1.0f / value;
  console_.printText("", true);
  console_.printText("", true);
  console_.printText(table_.resultText);
  console_.printNumber(result);
  console_.printText(table_.unit, true);
  console_.printText("", true);
  console_.printText("", true);
  drawRows(console_, table_.closingRows);
  return chooseAndClear(console_, table_.screen);
}

}  // namespace meridante
