// Conversion of the text screen's cells into the terminal frame.
#include "console/terminal/TerminalFrame.h"

#include "console/CodePage860.h"

namespace meridante {

TerminalFrame frameFromCells(const ScreenState& screen) {
  TerminalFrame frame;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const Cell& cell = screen.cells[i];
    frame[i] = cell.leftByChild ? kChildsCell : TerminalCell{kCodePage860[cell.glyph], cell.attr};
  }
  return frame;
}

}  // namespace meridante
