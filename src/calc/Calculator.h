// The frequency and the period calculator: one screen over the table that tells them apart.
#pragma once

#include <span>
#include <string_view>

#include "pages/Page.h"
#include "pages/ScreenId.h"

namespace meridante {

class TextConsole;

struct CalculatorTable {
  std::string_view titleRow;
  std::string_view prompt;
  std::string_view resultText;  // before the number
  std::string_view unit;        // after the number
  std::span<const Row> closingRows;
  ScreenId screen;  // the state that it runs, whose choice keys end it
};

extern const CalculatorTable kFrequencyCalculatorTable;
extern const CalculatorTable kPeriodCalculatorTable;

// Clears, draws the header, reads one number and shows its reciprocal, then reads the
// closing choice; a number without a reciprocal leads to the error page at once.
ScreenId runCalculator(TextConsole& console, const CalculatorTable& table);

// Frequency from a typed period.
inline ScreenId runFrequencyCalculator(TextConsole& console) {
  return runCalculator(console, kFrequencyCalculatorTable);
}

// Period from a typed frequency.
inline ScreenId runPeriodCalculator(TextConsole& console) { return runCalculator(console, kPeriodCalculatorTable); }

}  // namespace meridante
