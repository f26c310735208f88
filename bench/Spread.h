// The median, the 95th percentile and the largest of a set of measurements.
#pragma once

#include <algorithm>
#include <vector>

namespace meridante::bench {

struct Spread {
  double median = 0, p95 = 0, max = 0;
};

inline Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  if (values.empty()) return {};
  const auto at = [&](double q) {
    return values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
  };
  return {at(0.5), at(0.95), values.back()};
}

}  // namespace meridante::bench
