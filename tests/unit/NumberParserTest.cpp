// Reading typed lines as numbers: accepted forms, refusals, suffix ranges and overflow.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "console/NumberParser.h"

namespace meridante {
namespace {

using Outcome = ParsedNumber::Outcome;

const char* nameOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::Value: return "Value";
    case Outcome::Refused: return "Refused";
    case Outcome::Overflow: return "Overflow";
    case Outcome::TypeMismatch: return "TypeMismatch";
  }
  return "?";
}

struct ParseCase {
  std::string_view line;
  Outcome outcome;
  float value;  // checked for Outcome::Value only
};

void expectParses(const ParseCase& c) {
  const ParsedNumber parsed = parseNumber(c.line);
  EXPECT_STREQ(nameOf(parsed.outcome), nameOf(c.outcome)) << "line \"" << c.line << "\"";
  if (c.outcome == Outcome::Value && parsed.outcome == Outcome::Value) {
    EXPECT_EQ(parsed.value, c.value) << "line \"" << c.line << "\"";
  }
}

void expectAll(std::initializer_list<ParseCase> cases) {
  for (const ParseCase& c : cases) expectParses(c);
}

constexpr Outcome kValue = Outcome::Value;
constexpr Outcome kRefused = Outcome::Refused;
constexpr Outcome kOverflow = Outcome::Overflow;
constexpr Outcome kMismatch = Outcome::TypeMismatch;

TEST(ParseNumber, ReadsFiftyInEveryTypedForm) {
  expectAll({
      {"50", kValue, 50.0f},
      {" 5 0 ", kValue, 50.0f},
      {"\t5\r0\n", kValue, 50.0f},
      {"+5e1", kValue, 50.0f},
      {"50!", kValue, 50.0f},
      {"50#", kValue, 50.0f},
      {"50 !", kValue, 50.0f},
      {"5 E 1", kValue, 50.0f},
      {".5D2", kValue, 50.0f},
      {"500e-1", kValue, 50.0f},
  });
}

TEST(ParseNumber, ReadsLinesWithoutDigitsAsZero) {
  expectAll({
      {"", kValue, 0.0f},
      {"   ", kValue, 0.0f},
      {"-", kValue, 0.0f},
      {"+", kValue, 0.0f},
      {".", kValue, 0.0f},
      {"-.", kValue, 0.0f},
      {"-0", kValue, 0.0f},
      {"0.000", kValue, 0.0f},
      {"0E99999999", kValue, 0.0f},
  });
}

TEST(ParseNumber, ReadsDecimalForms) {
  expectAll({
      {"1 2", kValue, 12.0f},
      {"1.5", kValue, 1.5f},
      {"-.25", kValue, -0.25f},
      {"- 4", kValue, -4.0f},
      {"0.003", kValue, 0.003f},
      {"1e-2", kValue, 0.01f},
      {"1E+08", kValue, 1E8f},
      {"2.5d-3", kValue, 2.5E-3f},
      {"007", kValue, 7.0f},
      // A sign after the exponent letter starts the exponent even without digits.
      {"1E+", kValue, 1.0f},
      {"1E-", kValue, 1.0f},
      // An exponent needs no digits before it; the value is then zero.
      {"E5", kValue, 0.0f},
  });
}

TEST(ParseNumber, RefusesAnythingButOneNumber) {
  expectAll({
      {"1,5", kRefused, 0.0f},
      {"abc", kRefused, 0.0f},
      {"x", kRefused, 0.0f},
      {"5x", kRefused, 0.0f},
      {"1.2.3", kRefused, 0.0f},
      {"+-5", kRefused, 0.0f},
      {"5-", kRefused, 0.0f},
      {"1 + 2", kRefused, 0.0f},
      // An exponent letter without a sign or digit after it is left over.
      {"1E", kRefused, 0.0f},
      {"1D", kRefused, 0.0f},
      {"E", kRefused, 0.0f},
      {"1E5E", kRefused, 0.0f},
      {"1%%", kRefused, 0.0f},
      {"1!#", kRefused, 0.0f},
      {"1!5", kRefused, 0.0f},
      {"\x87", kRefused, 0.0f},  // a code page letter is no digit
      {std::string_view("5\0", 2), kRefused, 0.0f},
      {"-&H1", kRefused, 0.0f},  // a sign does not go before "&"
  });
}

TEST(ParseNumber, ReadsHexadecimalAndOctalAsSixteenBitIntegers) {
  expectAll({
      {"&HFF", kValue, 255.0f},
      {"&hff", kValue, 255.0f},
      {"& H 1 F", kValue, 31.0f},
      {"&H7FFF", kValue, 32767.0f},
      {"&H8000", kValue, -32768.0f},
      {"&HFFFF", kValue, -1.0f},
      {"&H0000FFFF", kValue, -1.0f},
      {"&HFF%", kValue, 255.0f},
      {"&H", kValue, 0.0f},
      {"&O17", kValue, 15.0f},
      {"&o17", kValue, 15.0f},
      {"&17", kValue, 15.0f},
      {"&O177777", kValue, -1.0f},
      {"&", kValue, 0.0f},
      {"&H10000", kOverflow, 0.0f},
      {"&HFFFFFFFFFFFF", kOverflow, 0.0f},
      {"&O200000", kOverflow, 0.0f},
      {"&8", kRefused, 0.0f},
      {"&HG", kRefused, 0.0f},
      {"&H1.5", kRefused, 0.0f},
      {"&H12345X", kRefused, 0.0f},  // not one number, whatever its size
  });
}

TEST(ParseNumber, ChecksIntegerSuffixes) {
  expectAll({
      {"12%", kValue, 12.0f},
      {"1.0%", kValue, 1.0f},
      {"1E2%", kValue, 100.0f},
      {"32767%", kValue, 32767.0f},
      {"-32768%", kValue, -32768.0f},
      {"32768%", kOverflow, 0.0f},
      {"-32769%", kOverflow, 0.0f},
      {"1E10%", kOverflow, 0.0f},
      {"1.5%", kMismatch, 0.0f},
      {"-0.5%", kMismatch, 0.0f},
      {"1E-1%", kMismatch, 0.0f},
      {"40000.5%", kMismatch, 0.0f},
      {"2147483647&", kValue, 2147483648.0f},
      {"-2147483648&", kValue, -2147483648.0f},
      {"2147483648&", kOverflow, 0.0f},
      {"-2147483649&", kOverflow, 0.0f},
      {"1.5&", kMismatch, 0.0f},
      {"-&", kValue, 0.0f},
  });
}

TEST(ParseNumber, OverflowsOnlyPastTheSinglePrecisionRange) {
  const float largest = std::numeric_limits<float>::max();
  expectAll({
      {"1E39", kOverflow, 0.0f},
      {"-1E39", kOverflow, 0.0f},
      {"3.402824E38", kOverflow, 0.0f},
      {"1E99999999", kOverflow, 0.0f},
      {"3.4028235E+38", kValue, largest},
      {"-3.4028235E+38", kValue, -largest},
      {"340282350000000000000000000000000000000", kValue, largest},
      {"3.40282349E38#", kValue, largest},
      // Beyond the written limit, though each would round to the largest float.
      {"3.40282356E38", kOverflow, 0.0f},
      {"-3.40282351E38", kOverflow, 0.0f},
      {"340282350000000000000000000000000000001", kOverflow, 0.0f},
      // The same double as the limit itself: only the digits tell it apart.
      {"3.402823500000000000000001E38", kOverflow, 0.0f},
      {"3.4028236E38", kOverflow, 0.0f},
      {"3.4E38", kValue, 3.4E38f},
  });
}

TEST(ParseNumber, FallsToSubnormalsAndZeroBelowTheRange) {
  const float smallest = std::numeric_limits<float>::denorm_min();
  expectAll({
      {"1E-38", kValue, 1E-38f},
      {"1E-39", kValue, 1E-39f},
      {"1.4E-45", kValue, smallest},
      {"-1.4E-45", kValue, -smallest},
      {"1E-46", kValue, 0.0f},
      {"1E-400", kValue, 0.0f},
      {"1E-99999999", kValue, 0.0f},
  });
}

// The decimal is first rounded to double precision and only then to single. This line
// lies a hair above the midpoint of 1 and the next float; in double it becomes the
// midpoint itself, which then rounds to even, down to 1.
TEST(ParseNumber, RoundsThroughDoublePrecision) {
  expectParses({"1.0000000596046447753906250000000001", kValue, 1.0f});
  expectParses({"1.000000059604644775390625", kValue, 1.0f});  // the midpoint itself
  // More than half a double step above the midpoint: the double is above it, so up.
  expectParses({"1.0000000596046449", kValue, 1.0000001f});
}

TEST(ParseNumber, CopesWithFullLengthLines) {
  const std::string ones(255, '1');
  expectParses({ones, kOverflow, 0.0f});
  // 255 characters: a point, 250 zeros, a one, then an exponent that brings it back to 1.
  const std::string scaled = "." + std::string(250, '0') + "1E251";
  expectParses({scaled, kValue, 1.0f});
  const std::string tiny = "." + std::string(253, '0') + "1";
  expectParses({tiny, kValue, 0.0f});
  const std::string manyZerosThenFifty = std::string(253, '0') + "50";
  expectParses({manyZerosThenFifty, kValue, 50.0f});
  const std::string blanks = std::string(127, ' ') + "7" + std::string(127, ' ');
  expectParses({blanks, kValue, 7.0f});
  const std::string pi = "3." + std::string(253, '1');
  expectParses({pi, kValue, 3.11111111f});
  const std::string hugeExponent = "1E" + std::string(250, '9');
  expectParses({hugeExponent, kOverflow, 0.0f});
  const std::string hugeNegativeExponent = "1E-" + std::string(250, '9');
  expectParses({hugeNegativeExponent, kValue, 0.0f});
}

}  // namespace
}  // namespace meridante
