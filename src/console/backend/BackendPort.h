// What a platform gives the backend core: input and waits, the time, the display's size, frames shown, the hand-over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/CursorPosition.h"
#include "console/KeyEvent.h"
#include "console/ScreenState.h"
#include "console/terminal/TerminalReport.h"
#include "console/terminal/TerminalSize.h"

namespace meridante {

// What a wait saw.
struct PortWake {
  bool input = false;      // something came in: read() has it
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

class BackendPort {
 public:
  virtual ~BackendPort() = default;

  // Blocks until input comes, an event happens or timeoutMs have passed (negative: no limit).
  virtual PortWake wait(int timeoutMs) = 0;
  // What came in, without blocking: a terminal's bytes into `bytes`, or, from a port that has
  // them, whole key events into `keys`. False when the other side is gone.
  virtual bool read(std::string& bytes, std::vector<KeyEvent>& keys) = 0;
  // A monotonic time in milliseconds.
  virtual std::int64_t nowMs() = 0;
  // The display's size in cells.
  virtual TerminalSize size() = 0;

  // Shows a frame; false when the display is gone.
  virtual bool show(const ScreenState& frame, const FrameChange& change) = 0;
  virtual bool beep() = 0;
  // Sends bytes to the terminal at once (a query); false when it is gone or there is none.
  virtual bool send(std::string_view) { return false; }
  // The reply that ends what was sent is on its way, of that kind, until untilMs (none: no
  // reply is due any more): so that an end that the core does not see (a signal) can wait for it.
  virtual void noteReplyDue(std::optional<TerminalReport::Kind>, std::int64_t /*untilMs*/) {}

  // Gives the display and the keyboard to a child program, the cursor shown at row and column.
  virtual bool handOver(int row, int column) = 0;
  // The keyboard the program's again after the child (the display follows in takeBackDisplay).
  virtual void takeBackInput() {}
  // Where the child left the cursor, when the port can tell without asking the terminal.
  virtual std::optional<CursorPosition> childCursor() { return std::nullopt; }
  // The display the program's again, keeping what the child left on it.
  virtual bool takeBackDisplay() = 0;

  // Gives the display and the keyboard back as they were found; once, later calls do nothing.
  virtual void release() = 0;
};

}  // namespace meridante
