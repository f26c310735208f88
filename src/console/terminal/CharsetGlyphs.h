// How a glyph of the screen goes out on a terminal that is not UTF-8: one byte, from one table.
#pragma once

#include "console/terminal/Charset.h"

namespace meridante {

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

}  // namespace meridante
