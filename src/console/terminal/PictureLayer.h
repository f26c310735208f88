// The seam for the picture of the graphics mode, shown over the text frame by a pixel protocol.
#pragma once

#include <string>

#include "console/ScreenState.h"
#include "console/terminal/TerminalFrame.h"
#include "console/terminal/TerminalSize.h"

namespace meridante {

// A picture's life on the terminal: shown at every frame of the graphics mode, removed when the
// mode ends, before a child program gets the terminal, and by a signal that ends the program.
class PictureLayer {
 public:
  virtual ~PictureLayer() = default;
  // Called at every frame in the graphics mode, after the cells were made into the frame and
  // before the frame is rendered. May change the cells that the picture covers, and returns the
  // bytes that show the picture, written right after the frame's bytes. changed: the picture
  // differs from the one last shown, or what the terminal shows is unknown (first frame, resize,
  // return from a child program or a stop), so nothing may be taken as already shown.
  virtual std::string show(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool changed) = 0;
  // The graphics mode has ended: the bytes that remove the picture from the terminal.
  virtual std::string remove() = 0;
  // Whether the bytes of remove() erase text cells too, so that the frame is drawn in full after
  // them.
  virtual bool removalErasesText() const { return false; }
  // Whether a picture shown by this layer is on the terminal now.
  virtual bool shown() const { return false; }
  // The bytes that remove a picture wherever the program stands, the text and the cursor left
  // as they are: what a stop or an end by a signal sends first. The same bytes every time, so
  // that they can be kept in fixed storage.
  virtual std::string removalBytes() const { return {}; }
  // A child program gets the terminal with the screen as it is: the bytes that remove a picture
  // that the child's text would not cover. The first frame after the program takes the terminal
  // back shows the picture anew.
  virtual std::string removeForChild() { return {}; }
};

}  // namespace meridante
