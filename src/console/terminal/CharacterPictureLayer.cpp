// The picture's characters written into the frame.
#include "console/terminal/CharacterPictureLayer.h"

#include "console/terminal/PictureEncoders.h"

namespace meridante {

// Redraws the whole picture on every call, ignoring size and change flag; cell i lands at frame
// index i, so the frame must start with the picture's rows.
std::string CharacterPictureLayer::show(const ScreenState& screen, TerminalFrame& frame, TerminalSize, bool) {
  const CharacterCells cells = characterCells(screen.pixels, decGraphics_);
  for (std::size_t i = 0; i < cells.size(); ++i) frame[i] = TerminalCell{cells[i], kPictureAttr};
  return {};
}

}  // namespace meridante
