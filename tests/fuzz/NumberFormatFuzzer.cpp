// Fuzzes the printed form of single-precision numbers over the finite bit patterns it meets, against the exact value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/NumberFormat.h"

// Each four bytes of the input are a float's bits. For every finite one, the printed form is a
// sign character (a space, or "-" for a value below zero) and then a number of the printed
// grammar: "0" for a zero; digits with at most one point, no zero before it and none at the end
// after it; or a digit, a point and more digits, "E", a sign and two digits. Its digits and their
// place are those of the exact value, worked out here in decimal from the bits, rounded half away
// from zero to 7 significant digits, trailing zeros dropped; fixed notation exactly when the
// rounded value D x 10^e of n digits has -7 <= e <= 7 and n + e <= 7.
namespace {

// The rounded value: D's digits, without trailing zeros, and e.
struct Decimal {
  std::string digits;
  int exponent = 0;
  bool operator==(const Decimal&) const = default;
};

// A decimal number as its digits, least significant first, each 0-9.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint32_t value) {
    do {
      digits_.push_back(static_cast<std::uint8_t>(value % 10));
      value /= 10;
    } while (value != 0);
  }
  void multiply(unsigned factor) {
    unsigned carry = 0;
    for (std::uint8_t& digit : digits_) {
      const unsigned product = digit * factor + carry;
      digit = static_cast<std::uint8_t>(product % 10);
      carry = product / 10;
    }
    for (; carry != 0; carry /= 10) digits_.push_back(static_cast<std::uint8_t>(carry % 10));
  }
  // Most significant first.
  std::string text() const {
    std::string out;
    for (auto it = digits_.rbegin(); it != digits_.rend(); ++it) out += static_cast<char>('0' + *it);
    return out;
  }

 private:
  std::basic_string<std::uint8_t> digits_;
};

// The magnitude's exact value, m x 2^k with an integer m below 2^24, as digits x 10^-scale, then
// rounded to 7 significant digits, a half away from zero.
Decimal roundedExactly(std::uint32_t bits) {
  const std::uint32_t field = bits >> 23 & 0xFF;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  const std::uint32_t m = field == 0 ? fraction : fraction | 0x800000;
  const int k = field == 0 ? -149 : static_cast<int>(field) - 150;
  BigDecimal exact(m);
  int scale = 0;
  // m x 2^k = m x 5^-k / 10^-k for k < 0.
  for (int i = 0; i < (k < 0 ? -k : k); ++i) exact.multiply(k < 0 ? 5 : 2);
  if (k < 0) scale = -k;
  const std::string all = exact.text();
  const int length = static_cast<int>(all.size());
  std::string first = all.substr(0, 7);
  first.resize(7, '0');
  std::uint32_t d = static_cast<std::uint32_t>(std::stoul(first));
  // All the digits after the seventh are exact: the rest is a half or more when the eighth is 5 or more.
  if (length > 7 && all[7] >= '5') ++d;
  int e = length - scale - 7;
  if (d == 10'000'000) {
    d = 1'000'000;
    ++e;
  }
  for (; d % 10 == 0; d /= 10) ++e;
  return {std::to_string(d), e};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number after the sign character, read by the printed grammar; nothing when it does not
// match. `exponentForm` tells which notation it is in.
std::optional<Decimal> readPrinted(std::string_view text, bool& exponentForm) {
  exponentForm = text.find('E') != std::string_view::npos;
  if (exponentForm) {
    // d[.ddd]E+xx: no trailing zero after the point.
    const std::size_t e = text.find('E');
    const std::string_view mantissa = text.substr(0, e);
    const std::string_view exponent = text.substr(e + 1);
    if (mantissa.empty() || mantissa[0] < '1' || mantissa[0] > '9') return std::nullopt;
    std::string digits(1, mantissa[0]);
    if (mantissa.size() > 1) {
      if (mantissa[1] != '.' || mantissa.size() < 3 || mantissa.back() == '0') return std::nullopt;
      for (const char c : mantissa.substr(2)) {
        if (!isDigit(c)) return std::nullopt;
        digits += c;
      }
    }
    if (exponent.size() != 3 || (exponent[0] != '+' && exponent[0] != '-') || !isDigit(exponent[1]) ||
        !isDigit(exponent[2])) {
      return std::nullopt;
    }
    const int power = ((exponent[1] - '0') * 10 + exponent[2] - '0') * (exponent[0] == '-' ? -1 : 1);
    return Decimal{digits, power - static_cast<int>(digits.size()) + 1};
  }
  // Fixed: [digits][.digits], no zero before the point, none at the end after it.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) return std::nullopt;
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!whole.empty() && whole[0] == '0') return std::nullopt;
  std::string digits;
  for (const char c : whole) {
    if (!isDigit(c)) return std::nullopt;
    digits += c;
  }
  for (const char c : fraction) {
    if (!isDigit(c)) return std::nullopt;
    digits += c;
  }
  int exponent = -static_cast<int>(fraction.size());
  digits.erase(0, digits.find_first_not_of('0'));
  for (; !digits.empty() && digits.back() == '0'; digits.pop_back()) ++exponent;
  if (digits.empty()) return std::nullopt;
  return Decimal{digits, exponent};
}

void check(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  if (!std::isfinite(value)) return;
  const std::string printed = meridante::formatNumber(value);
  if (printed.size() < 2) std::abort();
  const bool negative = (bits >> 31) != 0 && value != 0.0f;
  if (printed[0] != (negative ? '-' : ' ')) std::abort();
  if (value == 0.0f) {
    if (printed != " 0") std::abort();
    return;
  }
  bool exponentForm = false;
  const std::optional<Decimal> read = readPrinted(std::string_view(printed).substr(1), exponentForm);
  if (!read) std::abort();
  const Decimal expected = roundedExactly(bits & 0x7FFFFFFF);
  if (!(*read == expected)) std::abort();
  const int n = static_cast<int>(expected.digits.size());
  const bool fixed = expected.exponent >= -7 && expected.exponent <= 7 && n + expected.exponent <= 7;
  if (exponentForm == fixed) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    std::uint32_t bits;
    std::memcpy(&bits, data + i, sizeof bits);
    check(bits);
  }
  return 0;
}
