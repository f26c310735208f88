// The value of an environment variable.
#include "console/posix/Environment.h"

#include <cstdlib>

namespace meridante {

std::optional<std::string_view> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

}  // namespace meridante
