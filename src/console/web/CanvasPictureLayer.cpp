// The canvas picture: the covered cells blanked, the pixels handed to the page when they changed.
#include "console/web/CanvasPictureLayer.h"

#include <algorithm>

#include "console/terminal/PictureArea.h"
#include "console/web/WebBridge.h"

namespace meridante {
namespace {

constexpr TerminalCell kCovered{U' ', kPictureAttr};
constexpr std::size_t kPictureBytes = static_cast<std::size_t>(kPixelWidth) * kPicturePixelRows;

}  // namespace

std::string CanvasPictureLayer::draw(const ScreenState& screen, TerminalFrame& frame, TerminalSize, bool fullRepaint) {
  std::fill_n(frame.begin(), static_cast<std::size_t>(kPictureRows) * kColumns, kCovered);
  const std::uint8_t* picture = screen.pixels.row(0);
  if (shown_ && !fullRepaint && std::equal(picture, picture + kPictureBytes, sent_.begin())) return {};
  sent_.assign(picture, picture + kPictureBytes);
  shown_ = true;
  page::showPicture(picture, kPixelWidth, kPicturePixelRows);
  return {};
}

std::string CanvasPictureLayer::remove() {
  if (shown_) page::hidePicture();
  shown_ = false;
  return {};
}

std::string CanvasPictureLayer::handOver() { return remove(); }

}  // namespace meridante
