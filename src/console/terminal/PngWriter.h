// A minimal encoder of the two-color picture as a 1-bit greyscale PNG image.
#pragma once

#include <string>

#include "console/PixelBuffer.h"

namespace meridante {

// The pixel rows [firstRow, firstRow + rowCount) at the full width of 640, black for
// color 0 and white for any other, as the bytes of a PNG file. Empty when the rows do
// not lie within the picture.
std::string encodePng(const PixelBuffer& pixels, int firstRow, int rowCount);

}  // namespace meridante
