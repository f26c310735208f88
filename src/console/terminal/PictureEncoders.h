// The graphics mode's picture as each protocol sends it: the area it covers, characters, a kitty or sixel image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/Cell.h"
#include "console/PixelBuffer.h"

namespace meridante {

// Text rows 1-22 and their pixel rows 0-175. The plot types its dialogue on rows 23-24, which a
// terminal shows as text: a picture image there would be sent again for every key typed.
inline constexpr int kPictureRows = 22;
inline constexpr int kPicturePixelRows = kPictureRows * kCellPixels;

// The cells the picture covers, in the picture's two colors: white on black.
inline constexpr std::uint8_t kPictureAttr = kGraphicsAttr;

// --- characters in the text cells ---

// A character for each text cell that the picture covers, row by row.
using PictureCells = std::array<char32_t, static_cast<std::size_t>(kPictureRows) * kColumns>;
using BrailleCells = PictureCells;
using CharacterCells = PictureCells;

// One character per text cell of rows 1-22, row by row: the cell's 8 x 8 pixels become
// the 2 x 4 dots of a braille pattern, a dot lit when any pixel of its 4-wide, 2-high
// block is lit, so that a line one pixel thin never vanishes. A cell with no lit dot is
// a space.
BrailleCells brailleCells(const PixelBuffer& pixels);

// One character per text cell of rows 1-22, row by row, for the lines that the cell's 8 x 8
// pixels hold: where a horizontal and a vertical stroke of at least half the cell meet, a corner,
// tee or cross; else the direction of the lit pixels: a horizontal line right across the cell as
// "─" or "-", where corners and tees join it; a shorter horizontal stroke (in the DEC set one of
// its five scan lines, by the stroke's height; in ASCII "-", or "_" at the cell's foot); "│" or
// "|", "/" or "\"; a speck as "." or "'" (or "·" in the middle), by its height. A cell with no lit
// pixel is a space, one with any lit pixel never is, so that a line one pixel thin never vanishes.
// decGraphics: the lines of the DEC set; else ASCII alone ("+" for every corner).
CharacterCells characterCells(const PixelBuffer& pixels, bool decGraphics);

// --- images ---

// Transmits the picture (pixel rows 0-175, 640 x 176) as a PNG image with the given id and
// displays it at the cursor's cell, scaled over `columns` x `rows` cells; the cursor does
// not move and the terminal sends no reply. Sending it again with the same id replaces
// the image and its placement, so a changed picture is one such sequence.
std::string kittyPlaceImage(const PixelBuffer& pixels, std::uint32_t imageId, int columns, int rows);

// Deletes the image with the given id, its placements and its data.
std::string kittyDeleteImage(std::uint32_t imageId);

// The picture (pixel rows 0-175) scaled to 80 x 22 cells of cellWidth x cellHeight
// pixels, as one sixel device control string. Each target pixel samples its nearest
// source pixel; along an axis on which the picture shrinks, a target pixel is lit when
// any of the source pixels under it is, so that a line one pixel thin never vanishes.
// The lit pixels are drawn in white; the image's background (the sixel's color register 0,
// black) fills the rest of its raster. Empty for a cell size that is not positive.
std::string encodeSixel(const PixelBuffer& pixels, int cellWidth, int cellHeight);

}  // namespace meridante
