// The 8 x 8 bitmap font that paints text cells into the graphics mode's picture.
#pragma once

#include <array>
#include <cstdint>

#include "console/PixelBuffer.h"

namespace meridante {

// The glyph of a code page 860 byte: eight rows from the top, bit 7 the leftmost pixel.
// Bytes without a drawn glyph show a hollow box; 0x00, 0x20 and 0xFF are blank.
const std::array<std::uint8_t, kCellPixels>& glyphBitmap(std::uint8_t byte);

}  // namespace meridante
