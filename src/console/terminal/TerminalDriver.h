// The one terminal driver under every backend: screen states in, the bytes that show them out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/ScreenState.h"
#include "console/terminal/ColorMode.h"
#include "console/terminal/PictureLayer.h"
#include "console/terminal/Renderer.h"
#include "console/terminal/TerminalFrame.h"

namespace meridante {

// Produces every byte that a backend sends to its terminal; the backend only writes them, in
// the order it gets them, and tells the driver the terminal's size and when what the terminal
// shows is unknown. Pure: no descriptors, no system calls.
//
// A frame is the screen's cells in the terminal's colours (as far as the colour mode can show
// them), the graphics mode's picture drawn by the picture layer over rows 1-22, the cursor mark
// with its shape (the pending column 81 at column 80), and in a terminal smaller than 80 x 25 a
// notice instead of the screen. Only what changed since the last frame is sent.
//
// A backend's life with it: write startSequence() when it takes the terminal, present() at
// every wait, bell() for a beep, handOver() and takeBack() around a child program,
// endSequence() when it gives the terminal back; invalidate() when it learns that the
// terminal's content was changed behind its back.
class TerminalDriver {
 public:
  // `picture` shows the graphics mode's picture (see makePictureLayer); never null.
  // backColorErase: the terminal's erases paint the current background; without it every blank
  // is written as a space.
  TerminalDriver(ColorMode colors, std::unique_ptr<PictureLayer> picture, bool backColorErase = true);

  // Takes the terminal for the program: the modes that the frames rely on, whatever another
  // program left (insert mode and origin mode off, no margins, no reverse screen, the ASCII
  // character set; the cursor goes home), cursor hidden, Alt as an ESC prefix, autowrap off,
  // mouse reporting off, the kitty keyboard protocol's flags pushed as 0; no alternate screen.
  // Sent at the start, after a stop and after a child program. The same for every driver, so
  // that a backend can send it, and keep it for its signal handlers, before it has chosen the
  // picture layer.
  static std::string startSequence();
  // Gives the terminal back as it was found: default attributes and cursor shape, cursor shown,
  // Alt and autowrap as before, the keyboard flags popped.
  static std::string endSequence();
  static std::string_view bell();
  // Asks where the cursor is; the answer is a cursor position report.
  static std::string_view cursorPositionQuery();
  // Clears the terminal as a clear command would: the cursor home and the display erased.
  static std::string_view clearSequence();
  // Ends a control sequence that an interrupted write may have left half sent. A constant, so
  // that a signal handler may send it.
  static std::string_view cancelSequence();

  // Shows the picture through another layer from now on, such as the one chosen after the
  // terminal was asked what it can show. Only outside the graphics mode, so that no picture of
  // the old layer is left on the terminal; the next present repaints everything.
  void setPictureLayer(std::unique_ptr<PictureLayer> picture);
  // Renders in other colours from now on, such as those chosen after the terminal answered;
  // the next present repaints everything.
  void setColorMode(ColorMode colors);

  // The bytes that bring the terminal up to date with `screen`; empty when nothing changed.
  // The first call, the first after invalidate(), and a change of `size` repaint everything (but
  // the cells left by a child program). Leaving the graphics mode takes the picture off first.
  std::string present(const ScreenState& screen, TerminalSize size);
  // Whether a picture is on the terminal after the bytes of the last present.
  bool showsPicture() const { return picture_->shown(); }
  // The bytes that take the picture off wherever the program stands, the text and the cursor left
  // as they are; the same for the life of the layer, so that a signal handler can keep them and
  // send them before it gives the terminal back.
  std::string pictureTakeOff() const { return picture_->takeOff(); }
  // The cursor position for when the program is ended or stopped by a signal: column 1 of the
  // row below the program's cursor (of its own row while that cursor stands in column 1), so that
  // what the shell writes next starts on a line of its own and no text of the page is run into;
  // clamped to the terminal's last row, so that nothing scrolls. Follows every present.
  const std::string& leavePosition() const { return leave_; }
  // What the terminal shows is unknown (stopped and continued, a window resized while nothing
  // was drawn): the next present repaints everything, the picture too.
  void invalidate();

  // Hands the terminal to a child program with the screen as it is: a picture that the child's
  // text would not cover taken off, the program's modes undone (colours reset, Alt and autowrap
  // as found, the keyboard flags popped), the cursor at row and column (clamped to the 80 x 25 screen) shown as an
  // underline. The backend gives back its own input settings as well.
  std::string handOver(int row, int column);
  // Takes the terminal back after the child: the start sequence again. The terminal keeps what
  // the child left: the next presents send only what the program writes afterwards (the cells
  // that are not ScreenState's leftByChild), and the area around the screen once the program has
  // cleared it. Sent after the cursor position that the child left has been read.
  std::string takeBack();

 private:
  static CursorView cursorViewOf(const ScreenState& screen);

  bool backColorErase_;
  Renderer renderer_;
  std::unique_ptr<PictureLayer> picture_;
  TerminalFrame frame_{};
  ScreenMode shownMode_ = ScreenMode::Text;
  // The screen's count of whole clears at the last present.
  std::uint32_t shownClears_ = 0;
  TerminalSize shownSize_{};
  // What the terminal shows is unknown: the picture layer draws in full at the next present.
  bool unknown_ = true;
  std::string leave_;
};

}  // namespace meridante
