// Placeholder until the full parser lands.
#include "console/NumberParser.h"

#include <cstdlib>
#include <string>

namespace meridante {

ParsedNumber parseNumber(std::string_view line) {
  std::string clean;
  for (char c : line) {
    if (c != ' ') clean += c;
  }
  if (clean.empty()) return {ParsedNumber::Outcome::Value, 0.0f};
  char* end = nullptr;
  const double v = std::strtod(clean.c_str(), &end);
  if (*end != '\0') return {};
  return {ParsedNumber::Outcome::Value, static_cast<float>(v)};
}

}  // namespace meridante
