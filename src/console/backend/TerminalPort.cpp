// The terminal port's display: frames, the bell and the hand-over as the driver's bytes.
#include "console/backend/TerminalPort.h"

#include <utility>

namespace meridante {

TerminalPort::TerminalPort(ColorMode colors, std::unique_ptr<PictureLayer> picture, bool backColorErase,
                           TerminalDialect dialect)
    : driver_(colors, std::move(picture), backColorErase, dialect) {}

bool TerminalPort::show(const ScreenState& frame, const FrameChange& change) {
  // Comes before present, so that the bytes of this same frame are already built on the
  // invalidated state.
  if (change.full) driver_.invalidate();
  return writeFrame(driver_.present(frame, size(), change.picture));
}

bool TerminalPort::beep() { return write(TerminalDriver::bell()); }

// The driver's bytes go out while this program's input settings still hold. If that write fails,
// handOverInput is not called, so the keyboard stays as it was and the caller gets false.
bool TerminalPort::handOver(int row, int column) {
  if (!write(driver_.handOver(row, column))) return false;
  handOverInput();
  return true;
}

bool TerminalPort::takeBackDisplay() { return write(driver_.takeBack()); }

void TerminalPort::setPictureLayer(std::unique_ptr<PictureLayer> layer) { driver_.setPictureLayer(std::move(layer)); }

}  // namespace meridante
