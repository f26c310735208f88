// The frequency and the period calculator: one screen over the table that tells them apart.
#pragma once

#include <span>
#include <string_view>

#include "pages/Page.h"
#include "pages/Screen.h"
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

class Calculator : public Screen {
 public:
  Calculator(TextConsole& console, const CalculatorTable& table) : console_(console), table_(table) {}
  ScreenId run() override;

 private:
  TextConsole& console_;
  const CalculatorTable& table_;
};

// Frequency from a typed period.
class FrequencyCalculator : public Calculator {
 public:
  explicit FrequencyCalculator(TextConsole& console) : Calculator(console, kFrequencyCalculatorTable) {}
};

// Period from a typed frequency.
class PeriodCalculator : public Calculator {
 public:
  explicit PeriodCalculator(TextConsole& console) : Calculator(console, kPeriodCalculatorTable) {}
};

}  // namespace meridante
