// The value of an environment variable, read where the program's start and its interpreter need one.
#pragma once

#include <optional>
#include <string_view>

namespace meridante {

// The variable's value, or nothing when it is not set (an empty value is a value).
std::optional<std::string_view> environmentValue(const char* name);

}  // namespace meridante
