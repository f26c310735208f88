// The picture drawn by the page on a canvas laid over the terminal's top 22 rows, pixel for pixel.
#pragma once

#include <string>

#include "console/terminal/PictureLayer.h"

namespace meridante {

// Blanks rows 1-22 of the frame, as the image layers do, and hands pixel rows 0-175 to the page,
// which shows each pixel as one uniform rectangle of the cells' area; it sends no bytes to the
// terminal.
class CanvasPictureLayer final : public PictureLayer {
 public:
  std::string show(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool changed) override;
  std::string remove() override;
  std::string removeForChild() override;

 private:
  bool shown_ = false;
};

}  // namespace meridante
