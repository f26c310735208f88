// Fuzzes the number parser against an independent reading of what a number line is:
// a refused line never yields a value, an accepted one is finite, and blanks never matter.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/NumberParser.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isDigitIn(char c, int base) {
  if (base == 16) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
  if (base == 8) return c >= '0' && c <= '7';
  return c >= '0' && c <= '9';
}

// Whether the blank-free, upper-cased line has the shape of one number.
bool looksLikeOneNumber(const std::string& s) {
  std::size_t i = 0;
  auto digits = [&](int base) {
    while (i < s.size() && isDigitIn(s[i], base)) ++i;
  };
  if (i < s.size() && s[i] == '&') {
    ++i;
    int base = 8;
    if (i < s.size() && (s[i] == 'H' || s[i] == 'O')) base = s[i++] == 'H' ? 16 : 8;
    digits(base);
  } else {
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    digits(10);
    if (i < s.size() && s[i] == '.') {
      ++i;
      digits(10);
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'D') && i + 1 < s.size() &&
        (s[i + 1] == '+' || s[i + 1] == '-' || isDigitIn(s[i + 1], 10))) {
      i += 2;
      digits(10);
    }
  }
  if (i < s.size() && (s[i] == '!' || s[i] == '#' || s[i] == '%' || s[i] == '&')) ++i;
  return i == s.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const meridante::ParsedNumber parsed = meridante::parseNumber(line);
  std::string compact;
  for (const char c : line) {
    if (!isBlank(c)) compact += upper(c);
  }
  const bool shaped = looksLikeOneNumber(compact);
  if (parsed.outcome == meridante::ParsedNumber::Outcome::Refused) {
    if (shaped) std::abort();
  } else if (!shaped) {
    std::abort();
  }
  if (parsed.outcome == meridante::ParsedNumber::Outcome::Value && !std::isfinite(parsed.value)) std::abort();
  // Blanks anywhere are skipped: the compact line reads the same.
  const meridante::ParsedNumber again = meridante::parseNumber(compact);
  if (again.outcome != parsed.outcome) std::abort();
  if (parsed.outcome == meridante::ParsedNumber::Outcome::Value &&
      !(again.value == parsed.value || (std::isnan(again.value) && std::isnan(parsed.value)))) {
    std::abort();
  }
  return 0;
}
