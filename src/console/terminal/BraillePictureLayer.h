// The picture as braille characters in the text cells of rows 1-22.
#pragma once

#include "console/terminal/PictureLayer.h"

namespace meridante {

// Rows 1-22 of the frame become the braille cells of the picture, white on black; the renderer
// then sends only the cells that changed, so the layer itself sends nothing.
class BraillePictureLayer final : public PictureLayer {
 public:
  std::string show(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool changed) override;
  std::string remove() override { return {}; }
};

}  // namespace meridante
