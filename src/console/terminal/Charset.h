// The character sets a terminal is written in: the set of a locale's codeset, a glyph as one byte, text in each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace meridante {

// UTF-8; ISO 8859-1 with the DEC special graphics set for frames and shades; or plain ASCII.
// Outside UTF-8 every character is one byte, so one cell stays one cell.
enum class Charset : std::uint8_t { Utf8, Latin1, Ascii };

// The set of a locale's codeset (nl_langinfo(CODESET), or the part of a locale name between the
// dot and the "@"), spelt in any case, with or without "-" and "_": UTF-8; ISO 8859-1 and 8859-15
// are Latin1; the C and POSIX locales' ASCII (and no codeset at all) stays UTF-8, as most terminals
// behind them are; any other set is Ascii, which every terminal shows as it is.
Charset charsetOfCodeset(std::string_view codeset);

// The codeset of a locale name such as "pt_BR.ISO-8859-1@euro": between the dot and the "@";
// empty when the name has none.
std::string_view codesetOfLocaleName(std::string_view name);

// One byte for one cell: a byte of the terminal's own set (ASCII, and ISO 8859-1 from 0xA0 on), or
// of the DEC special graphics set, and whether the cell is shown in reverse video (a full block is
// a reversed space).
struct NarrowGlyph {
  char byte = '?';
  bool decGraphics = false;
  bool reverse = false;
  bool operator==(const NarrowGlyph&) const = default;
};

// The DEC special graphics set differs from ASCII in the bytes 0x5F-0x7E only (lines, the
// checkerboard, π ...): capitals, digits, punctuation and the letters from 0xA0 on show the same
// in both, so that they need no change of set.
constexpr bool decGraphicsChanges(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return b >= 0x5F && b <= 0x7E;
}

// How c goes out in the Latin1 or the Ascii set (Utf8 is taken as Ascii). Latin1: the letters as
// their ISO 8859-1 bytes, frame lines (double ones as single), corners, tees, shades and π from
// the DEC set, a full block as a reversed space, the house ⌂ as "^", Θ as "Ø", √ as "v". Ascii:
// "+", "-" and "|" frames, "#", ":" and "." shades, letters without their accents, π as "p", Θ as
// "O". A character the table does not know, and a control character, is "?".
NarrowGlyph narrowGlyph(char32_t c, Charset charset);

// UTF-8 text (a message, the size notice) in the set's bytes. Outside UTF-8 a character takes one
// byte: itself where the set has it, else its stand-in (letters without their accents), never the
// DEC set, since the text may go to a file or a pipe. A malformed UTF-8 sequence becomes "?".
std::string encodeText(std::string_view utf8, Charset charset);

}  // namespace meridante
