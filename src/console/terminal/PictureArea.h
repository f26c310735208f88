// The part of the graphics mode that a terminal shows as a picture: the text rows above the plot's dialogue.
#pragma once

#include <cstdint>

#include "console/PixelBuffer.h"

namespace meridante {

// Text rows 1-22 and their pixel rows 0-175. The plot types its dialogue on rows 23-24, which a
// terminal shows as text: a picture image there would be sent again for every key typed.
inline constexpr int kPictureRows = 22;
inline constexpr int kPicturePixelRows = kPictureRows * kCellPixels;

// The cells the picture covers, in the picture's two colors: white on black.
inline constexpr std::uint8_t kPictureAttr = kGraphicsAttr;

}  // namespace meridante
