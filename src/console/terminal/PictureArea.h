// The part of the graphics picture that the terminal shows as a picture: the text rows above the text band.
#pragma once

#include <cstdint>

#include "console/PixelBuffer.h"
#include "console/TextBand.h"

namespace meridante {

// Text rows 1-22 and their pixel rows 0-175; the band below them stays text.
inline constexpr int kPictureRows = kTextBandTop - 1;
inline constexpr int kPicturePixelRows = kPictureRows * kCellPixels;

// The cells the picture covers, in the picture's two colors: white on black.
inline constexpr std::uint8_t kPictureAttr = kGraphicsAttr;

}  // namespace meridante
