// Reading a number from a typed line: decimal, hexadecimal and octal forms, type suffixes.
#include "console/NumberParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace meridante {
namespace {

using Outcome = ParsedNumber::Outcome;

constexpr int kEnd = -1;

// A decimal exponent is counted up to this magnitude and held there: far beyond any
// exponent that still matters, far below the limits of the integer that holds it.
constexpr std::int64_t kExponentCap = 1'000'000'000;
// A value below 10^kTinyOrder is zero in double precision already.
constexpr std::int64_t kTinyOrder = -400;

// The largest magnitude a line may ask for, 3.4028235E+38, as significant digits and the
// order of its leading digit (0.34028235 x 10^39). It is compared digit by digit: values
// just above it round to the largest float, and some to the very double of the limit.
constexpr std::string_view kLimitDigits = "34028235";
constexpr std::int64_t kLimitOrder = 39;

constexpr std::int32_t kIntegerMin = -32768;
constexpr std::int32_t kIntegerMax = 32767;
constexpr std::int64_t kLongMin = -2147483648LL;
constexpr std::int64_t kLongMax = 2147483647LL;
// "&H" and "&O" numbers are 16-bit two's-complement integers.
constexpr std::uint32_t kRadixIntegerMask = 0xFFFF;
constexpr std::uint32_t kRadixIntegerSignBit = 0x8000;

constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }

// The value of c as a digit of the radix, or -1.
constexpr int digitValue(int c, int radix) {
  int value = -1;
  if (isDigit(c)) value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < radix ? value : -1;
}

// Walks the line, passing over blanks wherever they stand; letters read as capitals.
class Scanner {
 public:
  explicit Scanner(std::string_view line) : line_(line) {}

  int peek() {
    while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
    if (pos_ == line_.size()) return kEnd;
    const auto c = static_cast<unsigned char>(line_[pos_]);
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
  }
  void advance() { ++pos_; }
  std::size_t position() const { return pos_; }
  void rewind(std::size_t position) { pos_ = position; }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

enum class Suffix { None, Single, Double, Integer, Long };

struct SuffixMark {
  char mark;
  Suffix suffix;
};
constexpr std::array<SuffixMark, 4> kSuffixes{{
    {'!', Suffix::Single},
    {'#', Suffix::Double},
    {'%', Suffix::Integer},
    {'&', Suffix::Long},
}};

// Takes one type suffix if the scanner stands on one.
Suffix readSuffix(Scanner& in) {
  const int c = in.peek();
  for (const SuffixMark& entry : kSuffixes) {
    if (c == entry.mark) {
      in.advance();
      return entry.suffix;
    }
  }
  return Suffix::None;
}

ParsedNumber valueOf(float value) { return {Outcome::Value, value}; }
ParsedNumber failure(Outcome outcome) { return {outcome, 0.0f}; }

// Whether the digits, scaled to the order of their leading digit, are beyond the limit.
// Without leading or trailing zeros, of two digit strings of one order the lexically
// greater is the larger value.
bool beyondLimit(std::string_view digits, std::int64_t order) {
  return order > kLimitOrder || (order == kLimitOrder && digits > kLimitDigits);
}

// Rounds a finite double within the limit to single precision; the few doubles above the
// largest float (the limit itself among them) round down to it.
ParsedNumber toSingle(double value) {
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    const float largest = std::numeric_limits<float>::max();
    return valueOf(value < 0 ? -largest : largest);
  }
  return valueOf(static_cast<float>(value));
}

// An integer after "&", "&H" or "&O"; the scanner stands on the first digit.
ParsedNumber parseRadixInteger(Scanner& in, int radix) {
  std::uint32_t magnitude = 0;
  bool tooWide = false;
  for (int digit = digitValue(in.peek(), radix); digit >= 0; digit = digitValue(in.peek(), radix)) {
    in.advance();
    magnitude = magnitude * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(digit);
    if (magnitude > kRadixIntegerMask) {
      tooWide = true;
      magnitude &= kRadixIntegerMask;  // keeps the arithmetic bounded; the outcome is set
    }
  }
  readSuffix(in);  // every suffix holds a 16-bit integer
  if (in.peek() != kEnd) return failure(Outcome::Refused);
  if (tooWide) return failure(Outcome::Overflow);
  const auto value = static_cast<std::int32_t>(magnitude) -
                     ((magnitude & kRadixIntegerSignBit) != 0 ? 0x10000 : 0);
  return valueOf(static_cast<float>(value));
}

// A decimal number: sign, digits with at most one point, an "E" or "D" exponent.
ParsedNumber parseDecimal(Scanner& in) {
  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') {
    negative = in.peek() == '-';
    in.advance();
  }

  std::string digits;  // significant digits, without leading zeros
  std::int64_t scale = 0;  // the value is digits * 10^scale
  bool sawPoint = false;
  for (int c = in.peek();; c = in.peek()) {
    if (isDigit(c)) {
      if (!digits.empty() || c != '0') digits += static_cast<char>(c);
      if (sawPoint) --scale;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      break;
    }
    in.advance();
  }

  if (in.peek() == 'E' || in.peek() == 'D') {
    const std::size_t letter = in.position();
    in.advance();
    const int next = in.peek();
    if (next == '+' || next == '-' || isDigit(next)) {
      bool negativeExponent = false;
      if (!isDigit(next)) {
        negativeExponent = next == '-';
        in.advance();
      }
      std::int64_t exponent = 0;
      for (int c = in.peek(); isDigit(c); c = in.peek()) {
        exponent = std::min(exponent * 10 + (c - '0'), kExponentCap);
        in.advance();
      }
      scale += negativeExponent ? -exponent : exponent;
    } else {
      in.rewind(letter);  // not an exponent: the letter is left over and refuses the line
    }
  }

  const Suffix suffix = readSuffix(in);
  if (in.peek() != kEnd) return failure(Outcome::Refused);

  if (digits.empty()) return valueOf(0.0f);
  while (digits.back() == '0') {
    digits.pop_back();
    ++scale;
  }
  const bool whole = scale >= 0;
  const auto order = static_cast<std::int64_t>(digits.size()) + scale;  // 10^(order-1) <= |v|
  if (!whole && (suffix == Suffix::Integer || suffix == Suffix::Long)) {
    return failure(Outcome::TypeMismatch);
  }
  if (beyondLimit(digits, order)) return failure(Outcome::Overflow);
  if (order < kTinyOrder) return valueOf(0.0f);

  // The digits as one plain decimal, read back correctly rounded and independent of the
  // locale.
  digits += 'e';
  digits += std::to_string(scale);
  double value = 0.0;
  const std::from_chars_result read =
      std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (read.ec == std::errc::result_out_of_range) return valueOf(0.0f);  // below every double
  if (negative) value = -value;

  if (suffix == Suffix::Integer && (value < kIntegerMin || value > kIntegerMax)) {
    return failure(Outcome::Overflow);
  }
  if (suffix == Suffix::Long &&
      (value < static_cast<double>(kLongMin) || value > static_cast<double>(kLongMax))) {
    return failure(Outcome::Overflow);
  }
  return toSingle(value);
}

}  // namespace

ParsedNumber parseNumber(std::string_view line) {
  Scanner in(line);
  if (in.peek() != '&') return parseDecimal(in);
  in.advance();
  int radix = 8;
  if (in.peek() == 'H') {
    radix = 16;
    in.advance();
  } else if (in.peek() == 'O') {
    in.advance();
  }
  return parseRadixInteger(in, radix);
}

}  // namespace meridante
