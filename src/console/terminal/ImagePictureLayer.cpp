// The image layer's part common to the pixel protocols: blank cells, change tracking, placement.
#include "console/terminal/ImagePictureLayer.h"

#include <algorithm>
#include <string_view>

#include "console/terminal/PictureArea.h"
#include "console/terminal/SizeNotice.h"

namespace meridante {

namespace {

// DECSC and DECRC: the cursor (with the colours) saved and restored around the image.
constexpr std::string_view kSaveCursor = "\x1b" "7";
constexpr std::string_view kRestoreCursor = "\x1b" "8";
constexpr std::string_view kCursorHome = "\x1b[H";
// The cells under the image: blank in the picture's background.
constexpr TerminalCell kCovered{U' ', 0x0F};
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
  std::string out(kSaveCursor);
  out += kCursorHome;
  out += encode(screen.pixels);
  out += kRestoreCursor;
  return out;
}

std::string ImagePictureLayer::remove() {
  if (!shown_) return {};
  shown_ = false;
  return erase();
}

}  // namespace meridante
