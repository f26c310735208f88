// Placeholder until the exact formatter lands.
#include "console/NumberFormat.h"

#include <cstdio>

namespace meridante {

std::string formatNumber(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%.7G", value < 0 ? "" : " ", static_cast<double>(value));
  return buffer;
}

}  // namespace meridante
