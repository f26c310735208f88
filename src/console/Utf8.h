// UTF-8, the one place that knows it: a character encoded, a sequence decoded, characters counted.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace meridante {

constexpr bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the sequence that `lead` starts: 1-4, or 0 for a byte that starts none (a
// continuation byte, the overlong leads 0xC0 and 0xC1, and 0xF5-0xFF beyond Unicode).
constexpr int utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point bits that a lead byte of a sequence of `length` bytes carries.
constexpr char32_t utf8LeadBits(unsigned char lead, int length) {
  constexpr unsigned char kMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  return lead & kMasks[length];
}

// Whether a sequence of `length` bytes that decoded to c is the shortest form of a Unicode
// scalar value (not overlong, not a surrogate, at most U+10FFFF).
constexpr bool validUtf8Character(char32_t c, int length) {
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  return c >= kSmallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

constexpr std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Appends c, which must be a Unicode scalar value (not a surrogate, at most U+10FFFF).
inline void appendUtf8(std::string& out, char32_t c) {
  const std::size_t length = utf8Length(c);
  constexpr unsigned char kLeads[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(kLeads[length] | (c >> (6 * (length - 1))));
  for (std::size_t k = length - 1; k > 0; --k) out += static_cast<char>(0x80 | ((c >> (6 * (k - 1))) & 0x3F));
}

// Decodes the character at text[i] and moves i past it; none, with i past the bad byte, where
// the bytes there are not a well-formed sequence.
constexpr std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  const int length = utf8SequenceLength(lead);
  if (length == 0) return std::nullopt;
  char32_t c = utf8LeadBits(lead, length);
  for (int k = 1; k < length; ++k, ++i) {
    if (i >= text.size() || !isUtf8Continuation(static_cast<unsigned char>(text[i]))) return std::nullopt;
    c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  if (!validUtf8Character(c, length)) return std::nullopt;
  return c;
}

// The characters of UTF-8 text: its bytes that are not continuation bytes.
constexpr std::size_t utf8CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += isUtf8Continuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

}  // namespace meridante
