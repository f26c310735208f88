// The picture as a two-color sixel image sized to the terminal's character cells.
#pragma once

#include <string>

#include "console/PixelBuffer.h"

namespace meridante {

// The picture (pixel rows 0-175) scaled to 80 x 22 cells of cellWidth x cellHeight
// pixels, as one sixel device control string. Each target pixel samples its nearest
// source pixel; along an axis on which the picture shrinks, a target pixel is lit when
// any of the source pixels under it is, so that a line one pixel thin never vanishes.
// The lit pixels are drawn in white; the image's background (the sixel's color register 0,
// black) fills the rest of its raster. Empty for a cell size that is not positive.
std::string encodeSixel(const PixelBuffer& pixels, int cellWidth, int cellHeight);

}  // namespace meridante
