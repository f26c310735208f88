// The picture shown as braille characters, for terminals without pixel graphics.
#pragma once

#include <array>
#include <cstddef>

#include "console/Cell.h"
#include "console/PixelBuffer.h"
#include "console/terminal/PictureArea.h"

namespace meridante {

using BrailleCells = std::array<char32_t, static_cast<std::size_t>(kPictureRows) * kColumns>;

// One character per text cell of rows 1-22, row by row: the cell's 8 x 8 pixels become
// the 2 x 4 dots of a braille pattern, a dot lit when any pixel of its 4-wide, 2-high
// block is lit, so that a line one pixel thin never vanishes. A cell with no lit dot is
// a space.
BrailleCells brailleCells(const PixelBuffer& pixels);

}  // namespace meridante
