// The image layer's part common to the pixel protocols: blank cells, change tracking, placement.
#include "console/terminal/ImagePictureLayer.h"

#include <algorithm>

#include "console/terminal/ControlSequences.h"
#include "console/terminal/PictureArea.h"
#include "console/terminal/SizeNotice.h"

namespace meridante {

namespace {

// The cells under the image: blank in the picture's background.
constexpr TerminalCell kCovered{U' ', kPictureAttr};
constexpr std::size_t kPictureBytes = static_cast<std::size_t>(kPixelWidth) * kPicturePixelRows;

}  // namespace

std::string ImagePictureLayer::draw(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool fullRepaint) {
  std::fill_n(frame.begin(), static_cast<std::size_t>(kPictureRows) * kColumns, kCovered);
  // An image placed at the terminal's first row covers frame rows 1-22 only when the frame's
  // first row is shown there; otherwise (a report on row 25 of a 24-row terminal) it waits.
  if (tooSmallForScreen(size.columns, size.rows) || size.firstRow != 1) {
    if (!shown_) return {};
    shown_ = false;
    return hide();
  }
  const std::uint8_t* picture = screen.pixels.row(0);
  if (shown_ && !fullRepaint && std::equal(picture, picture + kPictureBytes, sent_.begin())) return {};
  sent_.assign(picture, picture + kPictureBytes);
  shown_ = true;
  // The cursor (with the colours) is saved around the image, so the renderer's next moves
  // start from where it left the cursor.
  std::string out(control::kSaveCursor);
  out += control::kCursorHome;
  out += encode(screen.pixels);
  out += control::kRestoreCursor;
  return out;
}

std::string ImagePictureLayer::remove() {
  if (!shown_) return {};
  shown_ = false;
  return erase();
}

std::string ImagePictureLayer::handOver() {
  if (!shown_) return {};
  shown_ = false;
  return hide();
}

}  // namespace meridante
