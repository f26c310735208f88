// The printed form of a single-precision number, from its exact decimal expansion.
#include "console/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace meridante {
namespace {

constexpr int kSignificantDigits = 7;
// Fixed notation is used while the decimal exponent stays within this bound.
constexpr int kFixedExponentLimit = 7;
// A float's exact decimal value has at most 112 significant digits (a 24-bit mantissa times
// 5^149 at the smallest exponent), so 111 after the point write it whole: nothing is rounded
// before the rounding to seven digits below, which ties then reach as they are.
constexpr int kExactDigitsAfterPoint = 111;

// Writes a positive finite magnitude as "d.ddd...e+x", every digit of its exact value; returns
// the end.
char* writeExact(char* first, char* last, float magnitude) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, double{magnitude}, std::chars_format::scientific, kExactDigitsAfterPoint).ptr;
#else
  // The browser build's library has no floating-point to_chars; printf writes the same exact
  // digits (the program stays in the "C" locale, so the point is one character).
  return first + std::snprintf(first, static_cast<std::size_t>(last - first), "%.*e", kExactDigitsAfterPoint,
                               double{magnitude});
#endif
}

}  // namespace

std::string formatNumber(float value) {
  std::string out(1, std::signbit(value) && value != 0.0f ? '-' : ' ');
  // Infinities and NaN are never stored by the program (overflow is caught before);
  // they get a readable word rather than digits.
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return out + "INF";
  if (value == 0.0f) return out + '0';

  char exact[2 + kExactDigitsAfterPoint + 8];  // "d.", the digits, "e-45" and a terminator
  *writeExact(exact, exact + sizeof exact - 1, std::fabs(value)) = '\0';
  const int scientificExponent = std::atoi(exact + 2 + kExactDigitsAfterPoint + 1);  // after the 'e'

  // D, the first seven digits rounded half away from zero (the rest is at least one half exactly
  // when the eighth digit is 5 or more); the rounded magnitude is D * 10^e.
  std::uint32_t rounded = static_cast<std::uint32_t>(exact[0] - '0');
  for (int i = 2; i <= kSignificantDigits; ++i) rounded = rounded * 10 + static_cast<std::uint32_t>(exact[i] - '0');
  if (exact[kSignificantDigits + 1] >= '5') ++rounded;
  int e = scientificExponent - (kSignificantDigits - 1);
  for (; rounded % 10 == 0; rounded /= 10) ++e;  // also 9999999 rounded up to 10000000

  const std::string digits = std::to_string(rounded);
  const int n = static_cast<int>(digits.size());
  const int p = n + e;  // digits before the point
  if (e >= -kFixedExponentLimit && e <= kFixedExponentLimit && p <= kSignificantDigits) {
    if (p <= 0) {
      out.append(1, '.').append(static_cast<std::size_t>(-p), '0').append(digits);
    } else if (p >= n) {
      out.append(digits).append(static_cast<std::size_t>(e), '0');
    } else {
      out += digits.substr(0, static_cast<std::size_t>(p)) + '.' + digits.substr(static_cast<std::size_t>(p));
    }
  } else {
    out += digits[0];
    if (n > 1) out.append(1, '.').append(digits.substr(1));
    const int exponent = p - 1;
    out += exponent < 0 ? "E-" : "E+";
    if (std::abs(exponent) < 10) out += '0';
    out += std::to_string(std::abs(exponent));
  }
  return out;
}

}  // namespace meridante
