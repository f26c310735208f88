// The picture as a sixel image of 80 x 22 cells of the terminal's cell size.
#pragma once

#include "console/terminal/ImagePictureLayer.h"
#include "console/terminal/TerminalSize.h"

namespace meridante {

// The image is exactly 22 rows of cells high, so that from row 1 it ends above row 23 and the
// terminal never scrolls for it. A sixel image stays until the text under it is erased: leaving
// erases the screen, and the frame is then drawn in full again.
class SixelPictureLayer final : public ImagePictureLayer {
 public:
  explicit SixelPictureLayer(CellSize cell) : cell_(cell) {}
  bool removalErasesText() const override { return true; }
  // The picture's rows erased, the cursor kept.
  std::string removalBytes() const override;

 protected:
  std::string encode(const PixelBuffer& pixels) const override;
  std::string removeImage() const override;
  // Text written over a sixel image hides it.
  std::string removeUncoveredImage() const override { return {}; }

 private:
  CellSize cell_;
};

}  // namespace meridante
