// The picture drawn with characters, for terminals that have neither pixel graphics nor braille.
#pragma once

#include <array>
#include <cstddef>

#include "console/Cell.h"
#include "console/PixelBuffer.h"
#include "console/terminal/PictureArea.h"

namespace meridante {

using CharacterCells = std::array<char32_t, static_cast<std::size_t>(kPictureRows) * kColumns>;

// One character per text cell of rows 1-22, row by row, for the lines that the cell's 8 x 8
// pixels hold: where a horizontal and a vertical stroke of at least half the cell meet, a corner,
// tee or cross; else the direction of the lit pixels: a horizontal line right across the cell as
// "─" or "-", where corners and tees join it; a shorter horizontal stroke (in the DEC set one of
// its five scan lines, by the stroke's height; in ASCII "-", or "_" at the cell's foot); "│" or
// "|", "/" or "\"; a speck as "." or "'" (or "·" in the middle), by its height. A cell with no lit
// pixel is a space, one with any lit pixel never is, so that a line one pixel thin never vanishes.
// decGraphics: the lines of the DEC set; else ASCII alone ("+" for every corner).
CharacterCells characterCells(const PixelBuffer& pixels, bool decGraphics);

}  // namespace meridante
