// Braille cells of the picture written into the frame.
#include "console/terminal/BraillePictureLayer.h"

#include "console/terminal/PictureEncoders.h"

namespace meridante {

std::string BraillePictureLayer::show(const ScreenState& screen, TerminalFrame& frame, TerminalSize, bool) {
  const BrailleCells cells = brailleCells(screen.pixels);
  for (std::size_t i = 0; i < cells.size(); ++i) frame[i] = TerminalCell{cells[i], kPictureAttr};
  return {};
}

}  // namespace meridante
