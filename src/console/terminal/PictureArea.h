// The part of the graphics picture that the terminal shows as an image: text rows 1-22.
#pragma once

namespace meridante {

// The picture covers the text rows above the two-row text band, pixel rows 0-175.
inline constexpr int kPictureRows = 22;
inline constexpr int kPicturePixelRows = kPictureRows * 8;

}  // namespace meridante
