// The picture as one terminal image over rows 1-22, sent again only when it changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/PixelBuffer.h"
#include "console/terminal/PictureLayer.h"

namespace meridante {

// Blanks rows 1-22 of the frame and draws the picture's pixel rows 0-175 as an image with its
// top-left corner at row 1, column 1. The image goes out on the first draw, on a full repaint
// and whenever those pixel rows changed, as one piece however much changed; an unchanged
// picture sends nothing. The cursor is saved before the image and restored after it, so the
// renderer's next moves start from where it left the cursor.
class ImagePictureLayer : public PictureLayer {
 public:
  std::string draw(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool fullRepaint) final;
  std::string remove() final;
  bool shown() const final { return shown_; }
  std::string handOver() final;

 protected:
  // The picture as an image drawn at the cursor's cell.
  virtual std::string encode(const PixelBuffer& pixels) const = 0;
  // The bytes that take the image off the terminal when the graphics mode ends.
  virtual std::string erase() const = 0;
  // The bytes that take off an image that text written over it would not hide: when the
  // terminal became too small and shows the size notice instead of the screen (the notice has
  // cleared the text), when it shows the frame from its second row (repainted in full), and
  // when a child program gets the terminal.
  virtual std::string hide() const = 0;

 private:
  std::vector<std::uint8_t> sent_;  // pixel rows 0-175 as last sent
  bool shown_ = false;
};

}  // namespace meridante
