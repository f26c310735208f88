// The canvas picture: the covered cells blanked, the pixels handed to the page when they changed.
#include "console/web/CanvasPictureLayer.h"

#include <algorithm>

#include "console/terminal/PictureArea.h"
#include "console/web/WebBridge.h"

namespace meridante {
namespace {

constexpr TerminalCell kCovered{U' ', kPictureAttr};

}  // namespace

std::string CanvasPictureLayer::show(const ScreenState& screen, TerminalFrame& frame, TerminalSize, bool changed) {
  std::fill_n(frame.begin(), static_cast<std::size_t>(kPictureRows) * kColumns, kCovered);
  if (shown_ && !changed) return {};
  shown_ = true;
  page::showPicture(screen.pixels.row(0), kPixelWidth, kPicturePixelRows);
  return {};
}

std::string CanvasPictureLayer::remove() {
  if (shown_) page::hidePicture();
  shown_ = false;
  return {};
}

std::string CanvasPictureLayer::removeForChild() { return remove(); }

}  // namespace meridante
