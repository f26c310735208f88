// The printed form of a single-precision number, from its exact decimal expansion.
#include "console/NumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace meridante {
namespace {

constexpr int kSignificantDigits = 7;
// Fixed notation is used while the decimal exponent stays within this bound.
constexpr int kFixedExponentLimit = 7;

// An unsigned integer big enough for the exact decimal expansion of any float: the
// largest, 2^128, has 39 digits; the longest, a 24-bit mantissa times 5^149 for the
// subnormals, has 112. Little-endian limbs in base 10^9.
class DecimalBig {
 public:
  explicit DecimalBig(std::uint32_t value) {
    limbs_[0] = value % kBase;
    limbs_[1] = value / kBase;
    used_ = limbs_[1] != 0 ? 2 : 1;
  }

  // Multiplies by factor; factor * (kBase - 1) plus a carry must fit 64 bits.
  void multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < used_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_[used_++] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  void multiplyByPowerOfTwo(int exponent) {
    constexpr int kStep = 29;  // 2^29 * 10^9 stays well inside 64 bits
    for (; exponent >= kStep; exponent -= kStep) multiply(std::uint64_t{1} << kStep);
    if (exponent > 0) multiply(std::uint64_t{1} << exponent);
  }

  void multiplyByPowerOfFive(int exponent) {
    constexpr int kStep = 13;  // 5^13 = 1220703125 fits 32 bits
    constexpr std::uint64_t kFiveToStep = 1220703125;
    for (; exponent >= kStep; exponent -= kStep) multiply(kFiveToStep);
    std::uint64_t factor = 1;
    for (; exponent > 0; --exponent) factor *= 5;
    if (factor > 1) multiply(factor);
  }

  // Writes the decimal digits, most significant first, without leading zeros; returns
  // how many were written. The buffer must hold kMaxDigits characters.
  int digits(char* out) const {
    int count = 0;
    for (int i = used_ - 1; i >= 0; --i) {
      std::uint32_t limb = limbs_[i];
      char group[kLimbDigits];
      for (int d = kLimbDigits - 1; d >= 0; --d) {
        group[d] = static_cast<char>('0' + limb % 10);
        limb /= 10;
      }
      int first = 0;
      if (i == used_ - 1) {
        while (first < kLimbDigits - 1 && group[first] == '0') ++first;
      }
      for (int d = first; d < kLimbDigits; ++d) out[count++] = group[d];
    }
    return count;
  }

  static constexpr int kLimbDigits = 9;
  static constexpr std::size_t kLimbs = 14;
  static constexpr int kMaxDigits = static_cast<int>(kLimbs) * kLimbDigits;

 private:
  static constexpr std::uint64_t kBase = 1'000'000'000;
  std::array<std::uint32_t, kLimbs> limbs_{};
  int used_ = 1;
};

// The value's magnitude rounded to kSignificantDigits digits, half away from zero, as
// digits D (no trailing zeros) and an exponent e with magnitude = D * 10^e.
struct RoundedDecimal {
  std::array<char, kSignificantDigits> digits{};
  int count = 0;
  int exponent = 0;
};

RoundedDecimal roundToSignificantDigits(float magnitude) {
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof magnitude);
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biasedExponent = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t mantissa = bits & 0x7FFFFF;
  int binaryExponent = -149;
  if (biasedExponent != 0) {
    mantissa |= 0x800000;
    binaryExponent = biasedExponent - 150;
  }
  // Fewer factors of five to multiply in later.
  const int trailingZeroBits = std::countr_zero(mantissa);
  mantissa >>= trailingZeroBits;
  binaryExponent += trailingZeroBits;

  // magnitude = mantissa * 2^binaryExponent; for a negative binary exponent that is
  // mantissa * 5^-binaryExponent * 10^binaryExponent, an exact decimal.
  DecimalBig exact(mantissa);
  int decimalExponent = 0;
  if (binaryExponent >= 0) {
    exact.multiplyByPowerOfTwo(binaryExponent);
  } else {
    exact.multiplyByPowerOfFive(-binaryExponent);
    decimalExponent = binaryExponent;
  }
  std::array<char, DecimalBig::kMaxDigits> all{};
  const int length = exact.digits(all.data());

  RoundedDecimal result;
  result.count = length < kSignificantDigits ? length : kSignificantDigits;
  result.exponent = decimalExponent + (length - result.count);
  std::copy_n(all.begin(), result.count, result.digits.begin());

  // Half away from zero: the dropped part is at least one half exactly when its first
  // digit is 5 or more, whatever follows.
  if (length > kSignificantDigits && all[kSignificantDigits] >= '5') {
    int i = result.count - 1;
    while (i >= 0 && result.digits[i] == '9') {
      result.digits[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++result.digits[i];
    } else {  // 9999999 rounded up to 10000000
      result.digits[0] = '1';
      for (int k = 1; k < result.count; ++k) result.digits[k] = '0';
      ++result.exponent;
    }
  }
  while (result.count > 1 && result.digits[result.count - 1] == '0') {
    --result.count;
    ++result.exponent;
  }
  return result;
}

void appendFixed(std::string& out, const RoundedDecimal& number) {
  const int n = number.count;
  const int point = n + number.exponent;  // digits before the point
  const std::string_view digits(number.digits.data(), static_cast<std::size_t>(n));
  if (point <= 0) {
    out += '.';
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else if (point >= n) {
    out += digits;
    out.append(static_cast<std::size_t>(number.exponent), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(point));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(point));
  }
}

void appendExponent(std::string& out, const RoundedDecimal& number) {
  out += number.digits[0];
  if (number.count > 1) {
    out += '.';
    out.append(number.digits.data() + 1, static_cast<std::size_t>(number.count - 1));
  }
  int exponent = number.exponent + number.count - 1;
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  if (exponent < 0) exponent = -exponent;
  // Floats reach at most 10^38 and 10^-45, so two digits always suffice; a third is
  // written anyway should the exponent ever have one.
  if (exponent >= 100) out += static_cast<char>('0' + exponent / 100);
  out += static_cast<char>('0' + exponent / 10 % 10);
  out += static_cast<char>('0' + exponent % 10);
}

}  // namespace

std::string formatNumber(float value) {
  std::string out;
  out += std::signbit(value) && value != 0.0f ? '-' : ' ';
  // Infinities and NaN are never stored by the program (overflow is caught before);
  // they get a readable word rather than digits.
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return out + "INF";
  if (value == 0.0f) return out + '0';

  const RoundedDecimal number = roundToSignificantDigits(std::fabs(value));
  const int e = number.exponent;
  if (e >= -kFixedExponentLimit && e <= kFixedExponentLimit && number.count + e <= kSignificantDigits) {
    appendFixed(out, number);
  } else {
    appendExponent(out, number);
  }
  return out;
}

}  // namespace meridante
