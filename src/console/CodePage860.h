// Code page 860, the Portuguese PC code page: each byte's glyph, and page texts converted to it at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/Utf8.h"

namespace meridante {

// The glyph that each byte shows. Bytes 0x00-0x1F and 0x7F show their pictures, never
// act as control codes; 0x00 and 0xFF show as blanks.
inline constexpr std::array<char32_t, 256> kCodePage860 = {
    U' ',    U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►',    U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ',    U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0',    U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@',    U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P',    U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`',    U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p',    U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç',    U'ü', U'é', U'â', U'ã', U'à', U'Á', U'ç', U'ê', U'Ê', U'è', U'Í', U'Ô', U'ì', U'Ã', U'Â',
    U'É',    U'À', U'È', U'ô', U'õ', U'ò', U'Ú', U'ù', U'Ì', U'Õ', U'Ü', U'¢', U'£', U'Ù', U'₧', U'Ó',
    U'á',    U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'Ò', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░',    U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└',    U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨',    U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α',    U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡',    U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// The byte that shows a Unicode character, if the code page has it. Bytes 0x20-0xFE are
// searched first, so that a space is 0x20, not the blank of 0x00.
constexpr std::optional<std::uint8_t> codePage860Byte(char32_t c) {
  for (int b = 0x20; b < 0x100; ++b) {
    if (kCodePage860[static_cast<std::size_t>(b)] == c) return static_cast<std::uint8_t>(b);
  }
  for (int b = 0x01; b < 0x20; ++b) {
    if (kCodePage860[static_cast<std::size_t>(b)] == c) return static_cast<std::uint8_t>(b);
  }
  return std::nullopt;
}

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&text)[N]) {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

// Decodes the UTF-8 character at i; a malformed sequence is a compile error.
constexpr char32_t decodeLiteral(std::string_view text, std::size_t& i) {
  const std::optional<char32_t> c = decodeUtf8(text, i);
  if (!c) throw "malformed UTF-8 in a page text";
  return *c;
}

template <Utf8Literal S>
constexpr std::size_t codePage860Length() {
  std::size_t count = 0;
  const std::string_view text(S.bytes, sizeof(S.bytes) - 1);
  for (std::size_t i = 0; i < text.size();) {
    decodeLiteral(text, i);
    ++count;
  }
  return count;
}

template <Utf8Literal S>
constexpr auto convertToCodePage860() {
  std::array<char, codePage860Length<S>() + 1> out{};
  std::size_t n = 0;
  const std::string_view text(S.bytes, sizeof(S.bytes) - 1);
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = decodeLiteral(text, i);
    const auto b = codePage860Byte(c);
    if (!b) throw "a page text holds a character that code page 860 does not have";
    out[n++] = static_cast<char>(*b);
  }
  return out;
}

template <Utf8Literal S>
inline constexpr auto kConverted = convertToCodePage860<S>();

}  // namespace detail

// "Tensão"_cp: the code page 860 bytes of a UTF-8 literal, converted at compile time.
template <detail::Utf8Literal S>
consteval std::string_view operator""_cp() {
  return std::string_view(detail::kConverted<S>.data(), detail::kConverted<S>.size() - 1);
}

}  // namespace meridante
