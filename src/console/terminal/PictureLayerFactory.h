// The picture layer that shows the graphics mode's picture by the protocol that was decided.
#pragma once

#include <memory>

#include "console/terminal/Charset.h"
#include "console/terminal/GraphicsDecision.h"
#include "console/terminal/PictureLayers.h"

namespace meridante {

// Kitty images, sixel images in the setup's cell size, or braille characters; braille needs
// Unicode, so outside UTF-8 a picture of characters instead: with the DEC set's lines in Latin1,
// of ASCII alone in Ascii.
std::unique_ptr<PictureLayer> makePictureLayer(const GraphicsSetup& setup, Charset charset = Charset::Utf8);

}  // namespace meridante
