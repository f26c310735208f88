// Fuzzes the number parser against an independent reading of what a number line is and is worth.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "console/NumberParser.h"

// A refused line never yields a value, an accepted one is finite and is the value that the C
// library reads from the same digits, rounded to single, and blanks never matter.
namespace {

using Outcome = meridante::ParsedNumber::Outcome;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int digitIn(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// The pieces of a line that has the shape of one number.
struct Reading {
  bool radix = false;           // "&", "&H" or "&O"
  int base = 10;
  std::string radixDigits;      // the digits after the radix mark
  bool negative = false;
  std::string mantissa;         // the decimal digits, the point left out
  long long pointShift = 0;     // digits after the point
  std::string exponent;         // the exponent's digits
  bool negativeExponent = false;
  char suffix = 0;              // '!', '#', '%', '&' or none
};

// The shape of one number in the blank-free, upper-cased line, read left to right.
std::optional<Reading> readShape(const std::string& s) {
  Reading r;
  std::size_t i = 0;
  if (i < s.size() && s[i] == '&') {
    r.radix = true;
    r.base = 8;
    ++i;
    if (i < s.size() && (s[i] == 'H' || s[i] == 'O')) r.base = s[i++] == 'H' ? 16 : 8;
    while (i < s.size() && digitIn(s[i], r.base) >= 0) r.radixDigits += s[i++];
  } else {
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) r.negative = s[i++] == '-';
    while (i < s.size() && digitIn(s[i], 10) >= 0) r.mantissa += s[i++];
    if (i < s.size() && s[i] == '.') {
      ++i;
      while (i < s.size() && digitIn(s[i], 10) >= 0) {
        r.mantissa += s[i++];
        ++r.pointShift;
      }
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'D') && i + 1 < s.size() &&
        (s[i + 1] == '+' || s[i + 1] == '-' || digitIn(s[i + 1], 10) >= 0)) {
      ++i;
      if (s[i] == '+' || s[i] == '-') r.negativeExponent = s[i++] == '-';
      while (i < s.size() && digitIn(s[i], 10) >= 0) r.exponent += s[i++];
    }
  }
  if (i < s.size() && (s[i] == '!' || s[i] == '#' || s[i] == '%' || s[i] == '&')) r.suffix = s[i++];
  if (i != s.size()) return std::nullopt;
  return r;
}

// "&H" and "&O" numbers: 16-bit two's complement; more than 16 bits overflow.
meridante::ParsedNumber radixValue(const Reading& r) {
  long value = 0;
  for (const char c : r.radixDigits) {
    value = value * r.base + digitIn(c, r.base);
    if (value > 0xFFFF) return {Outcome::Overflow, 0.0f};
  }
  if (value >= 0x8000) value -= 0x10000;
  return {Outcome::Value, static_cast<float>(value)};
}

// A decimal number, its value read by strtod from the same digits.
meridante::ParsedNumber decimalValue(const Reading& r) {
  std::size_t first = r.mantissa.find_first_not_of('0');
  if (first == std::string::npos) return {Outcome::Value, 0.0f};  // no digit but zeros, or none
  // The exponent as a number, held far beyond any that matters.
  long long exponent = 0;
  for (const char c : r.exponent) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
  if (r.negativeExponent) exponent = -exponent;
  // Whole when the digits after the point (trailing zeros aside) are paid for by the exponent.
  const std::size_t last = r.mantissa.find_last_not_of('0');
  const long long trailingZeros = static_cast<long long>(r.mantissa.size() - 1 - last);
  const bool whole = exponent - r.pointShift + trailingZeros >= 0;
  if (!whole && (r.suffix == '%' || r.suffix == '&')) return {Outcome::TypeMismatch, 0.0f};

  const std::string text =
      (r.negative ? "-" : "") + r.mantissa.substr(first) + "e" + std::to_string(exponent - r.pointShift);
  const double value = std::strtod(text.c_str(), nullptr);
  if (std::isinf(value)) return {Outcome::Overflow, 0.0f};
  if (r.suffix == '%' && (value < -32768.0 || value > 32767.0)) return {Outcome::Overflow, 0.0f};
  if (r.suffix == '&' && (value < -2147483648.0 || value > 2147483647.0)) return {Outcome::Overflow, 0.0f};
  // Beyond 3.4028235E+38 as written: the significant digits, both padded with zeros to one
  // length, compared when the leading digits stand at the same power of ten.
  std::string significant = r.mantissa.substr(first, last + 1 - first);
  const long long order = static_cast<long long>(significant.size()) + exponent - r.pointShift + trailingZeros;
  std::string limit = "34028235";
  const std::size_t width = std::max(significant.size(), limit.size());
  significant.resize(width, '0');
  limit.resize(width, '0');
  if (order > 39 || (order == 39 && significant > limit)) return {Outcome::Overflow, 0.0f};
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    const float largest = std::numeric_limits<float>::max();
    return {Outcome::Value, value < 0 ? -largest : largest};
  }
  return {Outcome::Value, static_cast<float>(value)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const meridante::ParsedNumber parsed = meridante::parseNumber(line);
  std::string compact;
  for (const char c : line) {
    if (!isBlank(c)) compact += upper(c);
  }
  const std::optional<Reading> shape = readShape(compact);
  if ((parsed.outcome == Outcome::Refused) != !shape.has_value()) std::abort();
  if (parsed.outcome == Outcome::Value && !std::isfinite(parsed.value)) std::abort();
  if (shape) {
    const meridante::ParsedNumber expected = shape->radix ? radixValue(*shape) : decimalValue(*shape);
    if (parsed.outcome != expected.outcome) std::abort();
    // The same single, bit for bit but for the sign of a zero.
    if (parsed.outcome == Outcome::Value && !(parsed.value == expected.value)) std::abort();
  }
  // Blanks anywhere are skipped: the compact line reads the same.
  const meridante::ParsedNumber again = meridante::parseNumber(compact);
  if (again.outcome != parsed.outcome) std::abort();
  if (parsed.outcome == Outcome::Value && !(again.value == parsed.value)) std::abort();
  return 0;
}
