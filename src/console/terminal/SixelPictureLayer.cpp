// The sixel image layer: the image scaled to the cell size, removed by erasing the screen.
#include "console/terminal/SixelPictureLayer.h"

#include "console/Cell.h"
#include "console/terminal/ControlSequences.h"
#include "console/terminal/PictureEncoders.h"

namespace meridante {

std::string SixelPictureLayer::encode(const PixelBuffer& pixels) const {
  return encodeSixel(pixels, cell_.width, cell_.height);
}

// Erasing the display erases the image's pixels with the text; the colors do not matter, as the
// whole frame is drawn again right after.
std::string SixelPictureLayer::removeImage() const { return std::string(control::kHomeAndErase); }

// ED 1 from the last cell of the picture's last row erases every row above it and that row:
// the image with the cells under it, in the terminal's own colors (DECSC keeps the pen and the
// cursor for DECRC).
std::string SixelPictureLayer::removalBytes() const {
  std::string out(control::kSaveCursor);
  out += control::kResetAttributes;
  control::appendCursorPosition(out, kPictureRows, kColumns);
  out += control::kEraseAbove;
  out += control::kRestoreCursor;
  return out;
}

}  // namespace meridante
