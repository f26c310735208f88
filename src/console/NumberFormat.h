// The printed form of a single-precision number.
#pragma once

#include <string>

namespace meridante {

// A sign character (a space or "-"), then at most seven significant digits of the
// number's exact value rounded half away from zero, in fixed or exponent form:
// 50 -> " 50", 0.5 -> " .5", 1/60 -> " 1.666667E-02". Infinities and NaN, which the
// program never stores, give " INF", "-INF" and " NAN". Pure; safe from any thread.
std::string formatNumber(float value);

}  // namespace meridante
