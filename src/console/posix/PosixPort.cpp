// The POSIX terminal port: raw mode, poll(2) on the terminal and the wake-up pipe, whole writes.
#include "console/posix/PosixPort.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "console/posix/FdIo.h"
#include "console/posix/PosixClock.h"
#include "console/posix/SignalHandlers.h"
#include "console/posix/TerminalGuard.h"
#include "console/terminal/FramePieces.h"
#include "console/terminal/GraphicsDecision.h"

namespace meridante {

PosixPort::PosixPort(int inputFd, int outputFd, ColorMode colors, bool backColorErase, std::string_view first,
                     const TerminalTraits& traits)
    : TerminalInputPort(colors, makePictureLayer(GraphicsSetup{}), backColorErase), input_(inputFd), output_(outputFd) {
  TerminalInputPort::setTraits(traits);
  TerminalGuard::capture(input_, output_, TerminalDriver::startSequence(traits),
                         TerminalDriver::endSequence({}, traits));
  SignalHandlers::install();
  readSize();
  // Their answers are on the way from now on: a signal before the core asks anything waits for
  // them too (to its bound, as where they end is not known here).
  if (!first.empty()) TerminalGuard::setReplyDue({}, monotonicMs() + kLongestRoundTripMs);
  TerminalGuard::enterRaw(first);
  noteAskedAhead(first);
}

PosixPort::~PosixPort() { release(); }

void PosixPort::release() {
  if (released_) return;
  released_ = true;
  TerminalGuard::leaveRaw();
  childRun_.reset();
}

void PosixPort::setPictureLayer(std::unique_ptr<PictureLayer> layer) {
  TerminalInputPort::setPictureLayer(std::move(layer));
  TerminalGuard::setPictureRemoval(driver().pictureRemovalBytes());
}

void PosixPort::setFoundModes(const FoundModes& found) {
  TerminalInputPort::setFoundModes(found);
  TerminalGuard::setEndSequence(TerminalDriver::endSequence(found, driver().traits()));
}

void PosixPort::setTraits(const TerminalTraits& traits) {
  const bool colorNow = traits.setsCursorColor && !driver().traits().setsCursorColor;
  TerminalInputPort::setTraits(traits);
  TerminalGuard::setStartSequence(TerminalDriver::startSequence(traits));
  TerminalGuard::setEndSequence(TerminalDriver::endSequence(driver().foundModes(), traits));
  // The rest of the start sequence went out before the terminal had told what it takes.
  if (colorNow) static_cast<void>(write(TerminalDriver::cursorColorSequence()));
}

void PosixPort::readSize() {
  winsize ws{};
  if (::ioctl(output_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    size_ = TerminalSize{ws.ws_col, ws.ws_row};
  } else {
    size_ = TerminalSize{};  // a terminal that does not tell its size is taken as 80 x 25
  }
}

PortWake PosixPort::waitForBytes(int timeoutMs) {
  const WaitResult seen = waitForInput(input_, SignalHandlers::wakeFd(), timeoutMs);
  PortWake wake;
  wake.input = seen.input;
  wake.gone = !seen.input && seen.hangup;
  if (seen.wake) {
    const unsigned events = SignalHandlers::takeEvents();
    // Only the program in the foreground is told of a resize: the size is read at every event.
    if (events != 0) readSize();
    wake.resized = (events & SignalHandlers::kResized) != 0;
    wake.continued = (events & SignalHandlers::kContinued) != 0;
    if ((events & SignalHandlers::kFlushed) != 0) noteFlushed();
  }
  return wake;
}

bool PosixPort::readBytes(std::string& bytes) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(input_, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;  // end of file or EIO: the other side of the terminal is gone
  }
}

std::int64_t PosixPort::nowMs() { return monotonicMs(); }

bool PosixPort::write(std::string_view bytes) { return writeAll(output_, bytes); }

bool PosixPort::writeFrame(std::string_view bytes) {
  // Noted before the write, so that a signal during it removes what part of a picture went out.
  const bool pictureShown = driver().showsPicture();
  if (pictureShown) TerminalGuard::notePicture(true);
  // In pieces that keep every run of text whole (see FramePieces.h).
  while (!bytes.empty()) {
    const std::size_t piece = firstPieceLength(bytes);
    if (!writeAll(output_, bytes.substr(0, piece))) return false;
    bytes.remove_prefix(piece);
  }
  if (!pictureShown) TerminalGuard::notePicture(false);
  TerminalGuard::setLeavePosition(driver().leavePosition());
  return true;
}

void PosixPort::noteReplyDue(ReplyForm form, std::int64_t untilMs) { TerminalGuard::setReplyDue(form, untilMs); }

void PosixPort::handOverInput() {
  childRun_.emplace();
  TerminalGuard::useFoundSettings();
}

bool PosixPort::takeBackDisplay() {
  if (!TerminalInputPort::takeBackDisplay()) return false;
  TerminalGuard::setLeavePosition(driver().leavePosition());
  return true;
}

void PosixPort::takeBackInput() {
  TerminalGuard::useRawSettings();
  childRun_.reset();
  readSize();
}

}  // namespace meridante
