// The printed form of single-precision numbers: digits, rounding, fixed and exponent forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/NumberFormat.h"

namespace meridante {
namespace {

struct FormatCase {
  float value;
  const char* printed;
};

void expectFormats(const FormatCase& c, const char* what) {
  EXPECT_EQ(formatNumber(c.value), c.printed) << what << " " << c.printed;
}

TEST(FormatNumber, PrintsTheReferenceValues) {
  const FormatCase cases[] = {
      {0.0f, " 0"},
      {50.0f, " 50"},
      {100.0f, " 100"},
      {-2.0f, "-2"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {1.0f / 0.003f, " 333.3333"},
      {0.0125f, " .0125"},
      {1E-7f, " .0000001"},
      {1E-8f, " 1E-08"},
      {1.0f / 60.0f, " 1.666667E-02"},
      {0.01234567f, " 1.234567E-02"},
      {1.234567E6f, " 1234567"},
      {1E7f, " 1E+07"},
      {1.2345678E7f, " 1.234568E+07"},
      {1E-38f, " 9.999999E-39"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
  };
  for (const FormatCase& c : cases) expectFormats(c, "reference");
}

// Reciprocals as the calculators compute them, in single precision.
float reciprocal(float value) {
  volatile float divisor = value;  // keeps the division a run-time single-precision one
  return 1.0f / divisor;
}

TEST(FormatNumber, PrintsCalculatorResults) {
  const FormatCase cases[] = {
      {reciprocal(50.0f), " .02"},
      {reciprocal(0.003f), " 333.3333"},
      {reciprocal(3.0f), " .3333333"},
      {reciprocal(-4.0f), "-.25"},
      {reciprocal(1E-07f), " 1E+07"},
      {reciprocal(60.0f), " 1.666667E-02"},
      {reciprocal(1.0f), " 1"},
      {reciprocal(1E+08f), " 1E-08"},
      {reciprocal(1E+38f), " 1E-38"},
      {reciprocal(3.4E+38f), " 2.941177E-39"},
  };
  for (const FormatCase& c : cases) expectFormats(c, "1/x");
}

// Each value is exactly representable and its eighth significant digit is a 5 with
// nothing after it: a true tie, which goes away from zero (ties-to-even would go the
// other way for all of these).
TEST(FormatNumber, RoundsExactTiesAwayFromZero) {
  const FormatCase cases[] = {
      {1234568.5f, " 1234569"},
      {-1234568.5f, "-1234569"},
      {12345685.0f, " 1.234569E+07"},
      {98765.625f, " 98765.63"},
      {7.8203125f, " 7.820313"},  // 1001 / 128
      {-7.8203125f, "-7.820313"},
  };
  for (const FormatCase& c : cases) expectFormats(c, "tie");
}

TEST(FormatNumber, RoundsByTheExactValueNotItsShortestSpelling) {
  const FormatCase cases[] = {
      // 0.01f is 0.0099999997764825820922851562: rounding carries into a new digit.
      {0.01f, " .01"},
      {1E38f, " 1E+38"},  // 9.99999968E+37
      {1E-9f, " 1E-09"},  // 9.99999972E-10
      // 2^-16 = 1.52587890625E-05: below a tie, the eighth digit alone decides.
      {1.52587890625E-05f, " 1.525879E-05"},
      // 2^-12 = 2.44140625E-04: the eighth digit 2 rounds down.
      {2.44140625E-04f, " 2.441406E-04"},
      {0.1f, " .1"},  // 0.100000001490116...
      // Spelled 1.0000165 and 7.8125205E-03 in their shortest forms, but the exact values
      // 1.0000164508... and 7.8125204890...E-03 are below the tie: they round down.
      {1.0000165f, " 1.000016"},
      {7.8125205E-03f, " 7.81252E-03"},
  };
  for (const FormatCase& c : cases) expectFormats(c, "exact");
}

TEST(FormatNumber, ChoosesFixedOrExponentFormAtTheBoundaries) {
  const FormatCase cases[] = {
      {1000000.0f, " 1000000"},          // seven digits before the point: fixed
      {10000000.0f, " 1E+07"},           // eight: exponent
      {12345670.0f, " 1.234567E+07"},    // trailing zero dropped, still eight places
      {0.0000012f, " .0000012"},         // decimal exponent -7: fixed
      {0.00000012f, " 1.2E-07"},         // decimal exponent -8: exponent
      {0.001234f, " .001234"},
      {123.0f, " 123"},
      {-123.5f, "-123.5"},
      {1.5E20f, " 1.5E+20"},
      {-2.5E-20f, "-2.5E-20"},
  };
  for (const FormatCase& c : cases) expectFormats(c, "form");
}

TEST(FormatNumber, HandlesZeroSubnormalsAndExtremes) {
  const FormatCase cases[] = {
      {-0.0f, " 0"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {-std::numeric_limits<float>::denorm_min(), "-1.401298E-45"},
      {std::numeric_limits<float>::min(), " 1.175494E-38"},
      // The largest subnormal: its exact value has the most digits of any float, 112.
      {std::nextafter(std::numeric_limits<float>::min(), 0.0f), " 1.175494E-38"},
      {-std::numeric_limits<float>::max(), "-3.402823E+38"},
      {16777215.0f, " 1.677722E+07"},
  };
  for (const FormatCase& c : cases) expectFormats(c, "extreme");
}

// The program never stores these; they must still give a printable word.
TEST(FormatNumber, GivesWordsForInfinityAndNaN) {
  EXPECT_EQ(formatNumber(std::numeric_limits<float>::infinity()), " INF");
  EXPECT_EQ(formatNumber(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(formatNumber(std::numeric_limits<float>::quiet_NaN()), " NAN");
}

}  // namespace
}  // namespace meridante
