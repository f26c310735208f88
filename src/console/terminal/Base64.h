// Base64 encoding (the standard alphabet, with padding) of binary data.
#pragma once

#include <string>
#include <string_view>

namespace meridante {

std::string base64Encode(std::string_view data);

}  // namespace meridante
