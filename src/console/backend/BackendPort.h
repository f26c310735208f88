// What a platform gives the backend core: waits, key events, the time, the display's size, frames, the hand-over.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/Cell.h"
#include "console/KeyEvent.h"
#include "console/ScreenState.h"
#include "console/terminal/TerminalSize.h"

namespace meridante {

// What a wait saw.
struct PortWake {
  bool input = false;      // keys are at hand: read() has them
  bool resized = false;    // the display changed size
  bool continued = false;  // the program was stopped and continued: what the display shows is unknown
  bool gone = false;       // the other side went away (the terminal hung up)
};

// How a frame differs from the one shown before it.
struct FrameChange {
  // What the display shows is unknown (the first frame, after a stop or a resize): draw it all.
  bool full = true;
  // Anything differs from the frame shown before.
  bool any = true;
  // In the graphics mode: the picture differs from the one shown before, or none was shown.
  bool picture = true;
};

// The core's half of a wait that a port makes for input of its own (a terminal's answer, the
// rest of a key) while the program reads no keys.
class PortWaits {
 public:
  // Waits at most timeoutMs for input or an event and takes it, showing nothing: keys wait for
  // the program (those beyond the keyboard buffer are dropped with a beep), a resize or a stop
  // is kept for the next frame. False once the other side is gone.
  virtual bool waitAside(int timeoutMs) = 0;

 protected:
  ~PortWaits() = default;
};

class BackendPort {
 public:
  virtual ~BackendPort() = default;

  // Blocks until keys are at hand, an event happens or timeoutMs have passed (negative: no limit).
  virtual PortWake wait(int timeoutMs) = 0;
  // The keys at hand, in the order they came, without blocking. False when the other side is gone.
  virtual bool read(std::vector<KeyEvent>& keys) = 0;
  // Whether an event (a resize, a continue) is known that the next wait will tell, found out
  // without asking the system; a port that learns of its events only by waiting says no. Keys
  // already taken are read on without a wait while none is.
  virtual bool eventWaiting() { return false; }
  // Forgets what the port keeps of keys not yet given (the keyboard's flush).
  virtual void forgetKeys() {}
  // A monotonic time in milliseconds.
  virtual std::int64_t nowMs() = 0;
  // The display's size in cells.
  virtual TerminalSize size() = 0;

  // Shows a frame; false when the display is gone.
  virtual bool show(const ScreenState& frame, const FrameChange& change) = 0;
  virtual bool beep() = 0;

  // Before a hand-over or the release: waits, through the core, for input of the program's still
  // on its way (so that the child or the shell does not read it), as long as the port knows of any.
  virtual void settle(PortWaits&) {}
  // Gives the display and the keyboard to a child program, the cursor shown at row and column.
  virtual bool handOver(int row, int column) = 0;
  // The keyboard the program's again after the child (the display follows in takeBackDisplay).
  virtual void takeBackInput() {}
  // Where the child left the cursor, found out before the display is taken back (waiting through
  // the core where it must be asked); none when the port cannot tell.
  virtual std::optional<CursorPosition> childCursor(PortWaits&) { return std::nullopt; }
  // The display the program's again, keeping what the child left on it.
  virtual bool takeBackDisplay() = 0;

  // Gives the display and the keyboard back as they were found; once, later calls do nothing.
  virtual void release() = 0;
};

}  // namespace meridante
