// The sixel image layer: the image scaled to the cell size, taken off by erasing the screen.
#include "console/terminal/SixelPictureLayer.h"

#include "console/terminal/ControlSequences.h"
#include "console/terminal/SixelEncoder.h"

namespace meridante {

std::string SixelPictureLayer::encode(const PixelBuffer& pixels) const {
  return encodeSixel(pixels, cell_.width, cell_.height);
}

// Erasing the display erases the image's pixels with the text; the colours do not matter, as the
// whole frame is drawn again right after.
std::string SixelPictureLayer::erase() const { return std::string(control::kHomeAndErase); }

}  // namespace meridante
