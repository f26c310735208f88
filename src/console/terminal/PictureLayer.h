// The seam for the picture of the graphics mode, drawn over the text frame by a pixel protocol.
#pragma once

#include <string>

#include "console/ScreenState.h"
#include "console/terminal/TerminalFrame.h"

namespace meridante {

struct TerminalSize {
  int columns = kColumns;
  int rows = kRows;
  // The frame row on the terminal's first row: 2 when a 24-row terminal shows rows 2-25.
  int firstRow = 1;
  bool operator==(const TerminalSize&) const = default;
};

class PictureLayer {
 public:
  virtual ~PictureLayer() = default;
  // Called at every present in the graphics mode, after the cells were made into the frame and
  // before the frame is rendered. May change the cells of the frame that the picture covers, and
  // returns the bytes that draw the picture, written right after the frame's bytes in the same
  // write. fullRepaint: what the terminal shows is unknown (first present, resize, return from a
  // child program or a stop), so nothing may be taken as already drawn.
  virtual std::string draw(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool fullRepaint) = 0;
  // The graphics mode has ended: the bytes that take the picture off the terminal.
  virtual std::string remove() = 0;
  // Whether the bytes of remove() erase text cells too, so that the frame is drawn in full after
  // them.
  virtual bool removalErasesText() const { return false; }
  // Whether a picture drawn by this layer is on the terminal now.
  virtual bool shown() const { return false; }
  // The bytes that take a picture off the terminal wherever the program stands, leaving the
  // text and the cursor as they are: what a stop or an end by a signal sends first. The same
  // bytes every time, so that they can be kept in fixed storage.
  virtual std::string takeOff() const { return {}; }
  // A child program gets the terminal with the screen as it is: the bytes that take off a
  // picture that the child's text would not cover. The first draw after the program takes the
  // terminal back is a full repaint.
  virtual std::string handOver() { return {}; }
};

}  // namespace meridante
