// The picture layer that shows the graphics mode's picture by the protocol that was decided.
#pragma once

#include <memory>

#include "console/terminal/GraphicsDecision.h"
#include "console/terminal/PictureLayer.h"

namespace meridante {

// Kitty images, sixel images in the setup's cell size, or braille characters.
std::unique_ptr<PictureLayer> makePictureLayer(const GraphicsSetup& setup);

}  // namespace meridante
