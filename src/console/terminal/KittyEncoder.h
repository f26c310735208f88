// The escape sequences of the kitty graphics protocol that show and remove the picture.
#pragma once

#include <cstdint>
#include <string>

#include "console/PixelBuffer.h"

namespace meridante {

// Transmits the picture (pixel rows 0-175, 640 x 176) as a PNG image with the given id and
// displays it at the cursor's cell, scaled over `columns` x `rows` cells; the cursor does
// not move and the terminal sends no reply. Sending it again with the same id replaces
// the image and its placement, so a changed picture is one such sequence.
std::string kittyPlaceImage(const PixelBuffer& pixels, std::uint32_t imageId, int columns, int rows);

// Deletes the image with the given id, its placements and its data.
std::string kittyDeleteImage(std::uint32_t imageId);

}  // namespace meridante
