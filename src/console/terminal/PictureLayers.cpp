// The picture layers: text cells of braille or other characters, and the kitty and sixel images shown and removed.
#include "console/terminal/PictureLayers.h"

#include <algorithm>

#include "console/terminal/ControlSequences.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/SizeNotice.h"

namespace meridante {

namespace {

// The cells under the image: blank in the picture's background.
constexpr TerminalCell kCovered{U' ', kPictureAttr};

// The picture's characters in the cells it covers, white on black.
void writeCells(TerminalFrame& frame, const PictureCells& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) frame[i] = TerminalCell{cells[i], kPictureAttr};
}

}  // namespace

std::string BraillePictureLayer::show(const ScreenState& screen, TerminalFrame& frame, TerminalSize, bool) {
  writeCells(frame, brailleCells(screen.pixels));
  return {};
}

std::string CharacterPictureLayer::show(const ScreenState& screen, TerminalFrame& frame, TerminalSize, bool) {
  writeCells(frame, characterCells(screen.pixels, decGraphics_));
  return {};
}

std::string ImagePictureLayer::show(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool changed) {
  std::fill_n(frame.begin(), static_cast<std::size_t>(kPictureRows) * kColumns, kCovered);
  // An image placed at the terminal's first row covers frame rows 1-22 only when the frame's
  // first row is shown there; otherwise (a report on row 25 of a 24-row terminal) it waits.
  if (tooSmallForScreen(size.columns, size.rows) || size.firstRow != 1) {
    if (!shown_) return {};
    shown_ = false;
    return removeUncoveredImage();
  }
  if (shown_ && !changed) return {};
  shown_ = true;
  std::string out(control::kSaveCursor);
  out += control::kCursorHome;
  out += encode(screen.pixels);
  out += control::kRestoreCursor;
  return out;
}

std::string ImagePictureLayer::remove() {
  if (!shown_) return {};
  shown_ = false;
  return removeImage();
}

std::string ImagePictureLayer::removeForChild() {
  if (!shown_) return {};
  shown_ = false;
  return removeUncoveredImage();
}

std::string KittyPictureLayer::encode(const PixelBuffer& pixels) const {
  return kittyPlaceImage(pixels, kImageId, kColumns, kPictureRows);
}

std::string KittyPictureLayer::removalBytes() const { return kittyDeleteImage(kImageId); }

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
