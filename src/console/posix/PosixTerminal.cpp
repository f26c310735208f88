// The terminal backend: raw mode, the driver's bytes written, key input and the hand-over to child programs.
#include "console/posix/PosixTerminal.h"

#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "console/ProgramExit.h"
#include "console/posix/FdIo.h"
#include "console/posix/SignalHandlers.h"
#include "console/posix/TerminalGuard.h"
#include "console/terminal/PictureLayerFactory.h"
#include "console/terminal/SizeNotice.h"

namespace meridante {
namespace {

// Ctrl+C as raw mode delivers it: the character code 3.
constexpr std::uint8_t kCtrlC = 0x03;

std::int64_t monotonicMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace

PosixTerminal::PosixTerminal(int inputFd, int outputFd, ColorMode colors, bool backColorErase, BlinkStyle blink)
    : input_(inputFd),
      output_(outputFd),
      driver_(colors, makePictureLayer(GraphicsSetup{}), backColorErase),
      blink_(blink, monotonicMs()) {
  TerminalGuard::capture(input_, output_, TerminalDriver::startSequence(), TerminalDriver::endSequence());
  SignalHandlers::install();
  readSize();
  TerminalGuard::enterRaw();
}

PosixTerminal::~PosixTerminal() { release(); }

void PosixTerminal::release() {
  if (released_) return;
  released_ = true;
  awaitDueReply();
  TerminalGuard::leaveRaw();
}

void PosixTerminal::setPictureLayer(std::unique_ptr<PictureLayer> layer) {
  driver_.setPictureLayer(std::move(layer));
  TerminalGuard::setPictureRemoval(driver_.pictureTakeOff());
}

void PosixTerminal::readSize() {
  winsize ws{};
  if (::ioctl(output_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    size_ = TerminalSize{ws.ws_col, ws.ws_row};
  } else {
    size_ = TerminalSize{};  // a terminal that does not tell its size is taken as 80 x 25
  }
}

bool PosixTerminal::takeSignalEvents() {
  const unsigned events = SignalHandlers::takeEvents();
  if (events == 0) return false;
  // A new size repaints at the next present by itself.
  readSize();
  if ((events & SignalHandlers::kContinued) != 0) driver_.invalidate();
  return true;
}

void PosixTerminal::present(const ScreenState& screen) {
  takeSignalEvents();
  render(screen);
}

void PosixTerminal::render(const ScreenState& screen) {
  shown_ = &screen;
  const std::string bytes = driver_.present(blink_.show(screen, monotonicMs()), size_);
  // Noted before the write, so that a signal during it takes off what part of a picture went out.
  const bool pictureShown = driver_.showsPicture();
  if (pictureShown) TerminalGuard::notePicture(true);
  if (!writeAll(output_, bytes)) terminalLost();
  if (!pictureShown) TerminalGuard::notePicture(false);
  TerminalGuard::setLeavePosition(driver_.leavePosition());
}

void PosixTerminal::beep() {
  if (!writeAll(output_, TerminalDriver::bell())) terminalLost();
}

bool PosixTerminal::readInput() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(input_, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), monotonicMs());
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;  // end of file or EIO: the other side of the terminal is gone
  }
}

void PosixTerminal::waitOnce(int limitMs, bool repaint) {
  int timeout = limitMs;
  if (const auto deadline = decoder_.deadline()) {
    const auto left = static_cast<int>(std::max<std::int64_t>(0, *deadline - monotonicMs()));
    timeout = timeout < 0 ? left : std::min(timeout, left);
  }
  // Blinking drawn by the program wakes the wait at each toggle; not while a query waits.
  const auto toggle = repaint && shown_ != nullptr ? blink_.untilToggle(*shown_, monotonicMs()) : std::nullopt;
  if (toggle) timeout = timeout < 0 ? static_cast<int>(*toggle) : std::min(timeout, static_cast<int>(*toggle));
  const WaitResult seen = waitForInput(input_, SignalHandlers::wakeFd(), timeout);
  if (seen.input) {
    if (!readInput()) terminalLost();
  } else if (seen.hangup) {
    terminalLost();
  }
  // While a query waits, the terminal's cursor must stay where the answer is read from: a repaint
  // waits for the next present.
  if (seen.wake && takeSignalEvents() && repaint && shown_ != nullptr) {
    driver_.invalidate();
    render(*shown_);
  } else if (toggle && blink_.toggled(monotonicMs())) {
    render(*shown_);
  }
  decoder_.tick(monotonicMs());
}

void PosixTerminal::dropReports() {
  while (nextReport()) {
  }
}

std::optional<TerminalReport> PosixTerminal::nextReport() {
  auto report = decoder_.nextReport();
  if (!report) return report;
  answers_ = true;
  silent_ = false;
  if (due_ == report->kind) due_.reset();
  return report;
}

void PosixTerminal::sendQuery(std::string_view requests, TerminalReport::Kind last) {
  if (!writeAll(output_, requests)) terminalLost();
  // A terminal that let a reply pass the longest round trip is not waited for again, until it
  // answers.
  if (silent_) return;
  due_ = last;
  dueUntilMs_ = monotonicMs() + kLongestRoundTripMs;
}

int PosixTerminal::replyWaitMs(int timeoutMs) const { return answers_ && !silent_ ? kLongestRoundTripMs : timeoutMs; }

void PosixTerminal::awaitDueReply() {
  while (due_) {
    const std::int64_t left = dueUntilMs_ - monotonicMs();
    if (left <= 0) {
      due_.reset();
      silent_ = true;
      return;
    }
    const WaitResult seen = waitForInput(input_, -1, static_cast<int>(left));
    if (seen.input && !readInput()) return;
    if (!seen.input && seen.hangup) return;
    decoder_.tick(monotonicMs());
    dropReports();
  }
}

bool PosixTerminal::screenHidden() const { return tooSmallForScreen(size_.columns, size_.rows); }

std::optional<KeyEvent> PosixTerminal::nextKey() {
  dropReports();
  if (screenHidden()) {
    // Nobody sees the page: its keys wait for the screen to show again, in their order, except
    // Ctrl+C, which ends the program.
    while (auto key = decoder_.nextKey()) {
      if (key->code == kCtrlC || key->isCtrlBreak()) {
        release();
        throw ProgramExit{kExitBreak};
      }
      held_.push_back(*key);
    }
    return std::nullopt;
  }
  if (!held_.empty()) {
    const KeyEvent key = held_.front();
    held_.pop_front();
    return key;
  }
  return decoder_.nextKey();
}

std::optional<KeyEvent> PosixTerminal::poll() {
  waitOnce(0);
  return nextKey();
}

KeyEvent PosixTerminal::read() {
  for (;;) {
    if (auto key = nextKey()) return *key;
    waitOnce(-1);
  }
}

void PosixTerminal::flush() {
  for (;;) {
    const WaitResult seen = waitForInput(input_, -1, 0);
    if (!seen.input || !readInput()) break;
  }
  decoder_.tick(monotonicMs());
  dropReports();
  decoder_.clearKeys();
  held_.clear();
}

void PosixTerminal::writeNow(std::string_view bytes) {
  if (!writeAll(output_, bytes)) terminalLost();
}

std::optional<TerminalReport> PosixTerminal::query(std::string_view request, TerminalReport::Kind kind, int timeoutMs) {
  if (kind == TerminalReport::Kind::CursorPosition) decoder_.expectCursorReport();
  const std::int64_t deadline = monotonicMs() + replyWaitMs(timeoutMs);
  sendQuery(request, kind);
  for (;;) {
    while (auto report = nextReport()) {
      if (report->kind == kind) return report;
    }
    const std::int64_t left = deadline - monotonicMs();
    if (left <= 0) return std::nullopt;
    waitOnce(static_cast<int>(left), false);
  }
}

std::vector<TerminalReport> PosixTerminal::queryUntil(std::string_view requests, TerminalReport::Kind last,
                                                      int timeoutMs) {
  const std::int64_t deadline = monotonicMs() + replyWaitMs(timeoutMs);
  sendQuery(requests, last);
  std::vector<TerminalReport> reports;
  for (;;) {
    while (auto report = nextReport()) {
      reports.push_back(std::move(*report));
      if (reports.back().kind == last) return reports;
    }
    const std::int64_t left = deadline - monotonicMs();
    if (left <= 0) return reports;
    waitOnce(static_cast<int>(left), false);
  }
}

void PosixTerminal::handOver(int row, int column) {
  awaitDueReply();
  if (!writeAll(output_, driver_.handOver(row, column))) terminalLost();
  TerminalGuard::useFoundSettings();
}

std::optional<CursorPosition> PosixTerminal::takeBack() {
  TerminalGuard::useRawSettings();
  // Only the program in the foreground is told of a resize: the child's time may have had one.
  readSize();
  // Asked first: resetting the modes moves the cursor.
  const auto report = query(TerminalDriver::cursorPositionQuery(), TerminalReport::Kind::CursorPosition);
  if (!writeAll(output_, driver_.takeBack())) terminalLost();
  if (!report) return std::nullopt;
  return CursorPosition{report->a, report->b};
}

void PosixTerminal::terminalLost() {
  due_.reset();  // no reply comes from a terminal that is gone
  release();
  throw ProgramExit{kExitTerminalLost};
}

}  // namespace meridante
