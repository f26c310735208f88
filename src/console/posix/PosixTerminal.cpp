// The terminal backend: raw mode, rendering, key input and the hand-over to child programs.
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

namespace meridante {
namespace {

constexpr std::string_view kBell = "\a";
constexpr std::string_view kResetAttributes = "\x1b[0m";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kUnderlineCursor = "\x1b[3 q";  // blinking underline, as a PC cursor
constexpr std::string_view kCursorPositionRequest = "\x1b[6n";

std::int64_t monotonicMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

std::string cursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

}  // namespace

PosixTerminal::PosixTerminal(int inputFd, int outputFd, ColorMode colors)
    : input_(inputFd), output_(outputFd), renderer_(colors) {
  TerminalGuard::capture(input_, output_, Renderer::startSequence(), Renderer::endSequence());
  SignalHandlers::install();
  readSize();
  TerminalGuard::enterRaw();
}

PosixTerminal::~PosixTerminal() { release(); }

void PosixTerminal::release() {
  if (released_) return;
  released_ = true;
  TerminalGuard::leaveRaw();
}

void PosixTerminal::setPictureLayer(PictureLayer* layer) {
  picture_ = layer;
  TerminalGuard::setPictureRemoval(layer != nullptr ? layer->takeOff() : std::string());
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
  const TerminalSize before = size_;
  readSize();
  if (size_.columns != before.columns || size_.rows != before.rows) fullRepaint_ = true;
  if ((events & SignalHandlers::kContinued) != 0) {
    renderer_.invalidate();
    fullRepaint_ = true;
  }
  return true;
}

void PosixTerminal::present(const ScreenState& screen) {
  takeSignalEvents();
  render(screen);
}

void PosixTerminal::render(const ScreenState& screen) {
  shown_ = &screen;
  frame_ = frameFromCells(screen);
  bytes_.clear();
  if (screen.mode == ScreenMode::Graphics && picture_ != nullptr) {
    std::string picture = picture_->draw(screen, frame_, size_, fullRepaint_);
    bytes_ += renderer_.render(frame_, cursorViewOf(screen), screen.clearAttr, size_.columns, size_.rows);
    bytes_ += picture;
  } else {
    if (shownMode_ == ScreenMode::Graphics && picture_ != nullptr) {
      bytes_ += picture_->remove();
      if (picture_->removalErasesText()) renderer_.invalidate();
    }
    bytes_ += renderer_.render(frame_, cursorViewOf(screen), screen.clearAttr, size_.columns, size_.rows);
  }
  shownMode_ = screen.mode;
  fullRepaint_ = false;
  // A signal during the write takes off what part of the picture went out.
  const bool pictureShown = picture_ != nullptr && picture_->shown();
  if (pictureShown) TerminalGuard::notePicture(true);
  if (!writeAll(output_, bytes_)) terminalLost();
  if (!pictureShown) TerminalGuard::notePicture(false);
}

CursorView PosixTerminal::cursorViewOf(const ScreenState& screen) {
  // The pending column 81 shows the mark on column 80, where the last character went.
  return CursorView{screen.cursorRow, std::min(screen.cursorColumn, kColumns), screen.cursorShape};
}

void PosixTerminal::beep() {
  if (!writeAll(output_, kBell)) terminalLost();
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
  const WaitResult seen = waitForInput(input_, SignalHandlers::wakeFd(), timeout);
  if (seen.input) {
    if (!readInput()) terminalLost();
  } else if (seen.hangup) {
    terminalLost();
  }
  // While a query waits, the terminal's cursor must stay where the answer is read from: a repaint
  // waits for the next present.
  if (seen.wake && takeSignalEvents() && repaint && shown_ != nullptr) {
    renderer_.invalidate();
    fullRepaint_ = true;
    render(*shown_);
  }
  decoder_.tick(monotonicMs());
}

void PosixTerminal::dropReports() {
  while (decoder_.nextReport()) {
  }
}

std::optional<KeyEvent> PosixTerminal::poll() {
  waitOnce(0);
  dropReports();
  return decoder_.nextKey();
}

KeyEvent PosixTerminal::read() {
  for (;;) {
    dropReports();
    if (auto key = decoder_.nextKey()) return *key;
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
}

void PosixTerminal::writeNow(std::string_view bytes) {
  if (!writeAll(output_, bytes)) terminalLost();
}

std::optional<TerminalReport> PosixTerminal::query(std::string_view request, TerminalReport::Kind kind, int timeoutMs) {
  if (kind == TerminalReport::Kind::CursorPosition) decoder_.expectCursorReport();
  if (!writeAll(output_, request)) terminalLost();
  const std::int64_t deadline = monotonicMs() + timeoutMs;
  for (;;) {
    while (auto report = decoder_.nextReport()) {
      if (report->kind == kind) return report;
    }
    const std::int64_t left = deadline - monotonicMs();
    if (left <= 0) return std::nullopt;
    waitOnce(static_cast<int>(left), false);
  }
}

std::vector<TerminalReport> PosixTerminal::queryUntil(std::string_view requests, TerminalReport::Kind last,
                                                      int timeoutMs) {
  if (!writeAll(output_, requests)) terminalLost();
  std::vector<TerminalReport> reports;
  const std::int64_t deadline = monotonicMs() + timeoutMs;
  for (;;) {
    while (auto report = decoder_.nextReport()) {
      reports.push_back(std::move(*report));
      if (reports.back().kind == last) return reports;
    }
    const std::int64_t left = deadline - monotonicMs();
    if (left <= 0) return reports;
    waitOnce(static_cast<int>(left), false);
  }
}

void PosixTerminal::handOver(int row, int column) {
  std::string bytes = cursorTo(std::clamp(row, 1, kRows), std::clamp(column, 1, kColumns));
  bytes += kResetAttributes;
  if (!writeAll(output_, bytes)) terminalLost();
  TerminalGuard::leaveRaw();
  writeAll(output_, std::string(kShowCursor) + std::string(kUnderlineCursor));
}

std::optional<CursorPosition> PosixTerminal::takeBack() {
  TerminalGuard::enterRaw();
  renderer_.invalidate();
  fullRepaint_ = true;
  const auto report = query(kCursorPositionRequest, TerminalReport::Kind::CursorPosition);
  if (!report) return std::nullopt;
  return CursorPosition{report->a, report->b};
}

void PosixTerminal::terminalLost() {
  release();
  throw ProgramExit{kExitTerminalLost};
}

}  // namespace meridante
