// Reading a number from a typed line.
#pragma once

#include <string_view>

namespace meridante {

struct ParsedNumber {
  enum class Outcome {
    Value,         // the line is one number; value holds it
    Refused,       // the line is not exactly one number: "Redo from start"
    Overflow,      // beyond the single-precision (or the suffix's integer) range: "Overflow"
    TypeMismatch,  // a "%" or "&" suffix on a number with a fraction: "Type mismatch"
  };
  Outcome outcome = Outcome::Refused;
  float value = 0.0f;
};

// Parses a typed line of code page 860 bytes: blanks anywhere, an optional sign, digits
// with at most one point, an "E" or "D" exponent, "&H" hexadecimal and "&O" or "&"
// octal integers, one optional suffix "!", "#", "%" or "&"; a line without digits is 0.
// The value is computed in double precision, then rounded to single. Pure; safe from any
// thread.
ParsedNumber parseNumber(std::string_view line);

}  // namespace meridante
