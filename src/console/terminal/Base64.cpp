// Base64 encoding, three bytes into four characters.
#include "console/terminal/Base64.h"

#include <cstddef>
#include <cstdint>

namespace meridante {

namespace {

// Turns bytes into text by packing three at a time into 24 bits and looking up each six-bit slice,
// padding the tail.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string base64Encode(std::string_view data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Through unsigned char, since a signed char from 0x80 up would spread its sign over the group's
  // other bytes.
  auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[k])); };
  for (; i + 3 <= data.size(); i += 3) {
    const std::uint32_t group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(group >> shift) & 0x3FU]);
  }
  const std::size_t rest = data.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits: a lone 0x4D gives indexes 19 and 16, so "TQ==".
    const std::uint32_t group = (byte(i) << 16) | (rest == 2 ? byte(i + 1) << 8 : 0U);
    out.push_back(kAlphabet[(group >> 18) & 0x3FU]);
    out.push_back(kAlphabet[(group >> 12) & 0x3FU]);
    out.push_back(rest == 2 ? kAlphabet[(group >> 6) & 0x3FU] : '=');
    out.push_back('=');
  }
  return out;
}

}  // namespace meridante
