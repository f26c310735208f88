// The image layer's part common to the pixel protocols: blank cells, placement, removal.
#include "console/terminal/ImagePictureLayer.h"

#include <algorithm>

#include "console/terminal/ControlSequences.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/SizeNotice.h"

namespace meridante {

namespace {

// The cells under the image: blank in the picture's background.
constexpr TerminalCell kCovered{U' ', kPictureAttr};

}  // namespace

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

}  // namespace meridante
