// The picture as characters in the text cells of rows 1-22, for terminals without braille.
#pragma once

#include "console/terminal/PictureLayer.h"

namespace meridante {

// Rows 1-22 of the frame become the picture's characters (see characterCells), white on black;
// the renderer then sends only the cells that changed, so the layer itself sends nothing.
class CharacterPictureLayer final : public PictureLayer {
 public:
  // decGraphics: with the DEC set's lines (a Latin-1 terminal); else ASCII alone.
  explicit CharacterPictureLayer(bool decGraphics) : decGraphics_(decGraphics) {}

  std::string show(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool changed) override;
  std::string remove() override { return {}; }

 private:
  bool decGraphics_;
};

}  // namespace meridante
