// The picture as one terminal image over rows 1-22, sent again only when it changed.
#pragma once

#include <string>

#include "console/PixelBuffer.h"
#include "console/terminal/PictureLayer.h"

namespace meridante {

// Blanks rows 1-22 of the frame and shows the picture's pixel rows 0-175 as an image with its
// top-left corner at row 1, column 1, as one piece however much changed; an unchanged picture
// sends nothing. The cursor is saved before the image and restored after it, so the renderer's
// next moves start from where it left the cursor.
class ImagePictureLayer : public PictureLayer {
 public:
  std::string show(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool changed) final;
  std::string remove() final;
  bool shown() const final { return shown_; }
  std::string removeForChild() final;

 protected:
  // The picture as an image placed at the cursor's cell.
  virtual std::string encode(const PixelBuffer& pixels) const = 0;
  // The bytes that remove the image when the graphics mode ends.
  virtual std::string removeImage() const = 0;
  // The bytes that remove an image that text written over it would not hide: when the terminal
  // became too small and shows the size notice instead of the screen (the notice has cleared the
  // text), when it shows the frame from its second row (repainted in full), and when a child
  // program gets the terminal.
  virtual std::string removeUncoveredImage() const = 0;

 private:
  bool shown_ = false;
};

}  // namespace meridante
