// The backend core: waits, keys, blink, frames and replies, the same on every platform.
#include "console/backend/Backend.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "console/ProgramExit.h"
#include "console/terminal/PictureArea.h"
#include "console/terminal/SizeNotice.h"
#include "console/terminal/TerminalDriver.h"

namespace meridante {
namespace {

bool samePicture(const ScreenState& a, const ScreenState& b) {
  constexpr std::size_t kBytes = static_cast<std::size_t>(kPixelWidth) * kPicturePixelRows;
  return std::memcmp(a.pixels.row(0), b.pixels.row(0), kBytes) == 0;
}

// The smaller of two timeouts, negative meaning none.
std::int64_t sooner(std::int64_t a, std::int64_t b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

}  // namespace

Backend::Backend(BackendPort& port, BlinkStyle blink)
    : port_(port), blink_(blink, port.nowMs()), size_(port.size()) {}

Backend::~Backend() { release(); }

void Backend::release() {
  if (released_) return;
  released_ = true;
  awaitDueReply();
  port_.release();
}

void Backend::present(const ScreenState& screen) {
  screen_ = &screen;
  // Whatever came meanwhile (a resize, keys) is taken first, so that the frame suits the display.
  take(port_.wait(0));
  render();
}

void Backend::render() {
  const ScreenState& frame = blink_.show(*screen_, port_.nowMs());
  FrameChange change;
  change.full = unknown_;
  change.any = unknown_ || !(frame == shown_);
  change.picture = frame.mode == ScreenMode::Graphics &&
                   (unknown_ || pictureUnknown_ || shown_.mode != ScreenMode::Graphics || !samePicture(frame, shown_));
  if (!port_.show(frame, change)) lost();
  if (change.any) shown_ = frame;
  unknown_ = false;
  pictureUnknown_ = false;
}

void Backend::beep() {
  if (!port_.beep()) lost();
}

void Backend::readInput() {
  bytes_.clear();
  typed_.clear();
  if (!port_.read(bytes_, typed_)) lost();
  const std::int64_t now = port_.nowMs();
  if (!bytes_.empty()) decoder_.feed(bytes_, now);
  decoder_.tick(now);
  while (auto key = decoder_.nextKey()) keys_.push_back(*key);
  keys_.insert(keys_.end(), typed_.begin(), typed_.end());
}

bool Backend::take(const PortWake& wake) {
  if (wake.gone) lost();
  if (wake.input) readInput();
  return noteEvents(wake);
}

bool Backend::noteEvents(const PortWake& wake) {
  if (!wake.resized && !wake.continued) return false;
  size_ = port_.size();
  if (wake.continued) unknown_ = true;
  return true;
}

void Backend::waitOnce(int limitMs, bool repaint) {
  const std::int64_t now = port_.nowMs();
  std::int64_t timeout = limitMs;
  if (const auto deadline = decoder_.deadline()) timeout = sooner(timeout, std::max<std::int64_t>(0, *deadline - now));
  // Blinking drawn by the program wakes the wait at each toggle; not while a query waits.
  const auto toggle = repaint && screen_ != nullptr ? blink_.untilToggle(*screen_, now) : std::nullopt;
  if (toggle) timeout = sooner(timeout, *toggle);
  const bool changed = take(port_.wait(static_cast<int>(timeout)));
  // While a query waits, the terminal's cursor must stay where the answer is read from: a repaint
  // waits for the next present.
  if (changed && repaint && screen_ != nullptr) {
    unknown_ = true;
    render();
  } else if (toggle && blink_.toggled(port_.nowMs())) {
    render();
  }
  decoder_.tick(port_.nowMs());
  while (auto key = decoder_.nextKey()) keys_.push_back(*key);
}

void Backend::dropReports() {
  while (nextReport()) {
  }
}

std::optional<TerminalReport> Backend::nextReport() {
  auto report = decoder_.nextReport();
  if (!report) return report;
  answers_ = true;
  silent_ = false;
  if (due_ == report->kind) noteDue(std::nullopt);
  return report;
}

bool Backend::sendQuery(std::string_view requests, TerminalReport::Kind last) {
  // A terminal that let a reply pass the longest round trip is not waited for again, until it
  // answers. Noted before the requests go out, so that an end by a signal meanwhile waits too.
  if (!silent_) {
    dueUntilMs_ = port_.nowMs() + kLongestRoundTripMs;
    noteDue(last);
  }
  if (port_.send(requests)) return true;
  noteDue(std::nullopt);
  return false;
}

void Backend::noteDue(std::optional<TerminalReport::Kind> kind) {
  due_ = kind;
  port_.noteReplyDue(kind, dueUntilMs_);
}

int Backend::replyWaitMs(int timeoutMs) const { return answers_ && !silent_ ? kLongestRoundTripMs : timeoutMs; }

void Backend::awaitDueReply() {
  while (due_) {
    const std::int64_t left = dueUntilMs_ - port_.nowMs();
    if (left <= 0) {
      noteDue(std::nullopt);
      silent_ = true;
      return;
    }
    const PortWake wake = port_.wait(static_cast<int>(left));
    if (wake.gone) return;
    noteEvents(wake);
    if (wake.input) {
      bytes_.clear();
      typed_.clear();
      if (!port_.read(bytes_, typed_)) return;
      decoder_.feed(bytes_, port_.nowMs());
      keys_.insert(keys_.end(), typed_.begin(), typed_.end());
    }
    decoder_.tick(port_.nowMs());
    dropReports();
  }
}

bool Backend::screenHidden() const { return tooSmallForScreen(size_.columns, size_.rows); }

std::optional<KeyEvent> Backend::nextKey() {
  dropReports();
  while (auto key = decoder_.nextKey()) keys_.push_back(*key);
  if (screenHidden()) {
    // A display that tells no event for a new size is measured again at every key.
    const TerminalSize before = size_;
    size_ = port_.size();
    if (size_ != before && screen_ != nullptr) render();
  }
  if (screenHidden()) {
    // Nobody sees the page: its keys wait for the screen to show again, in their order, except
    // Ctrl+C and Ctrl+Break, which end the program.
    for (const KeyEvent& key : keys_) {
      if (key.isCtrlC() || key.isCtrlBreak()) {
        release();
        throw ProgramExit{kExitBreak};
      }
      held_.push_back(key);
    }
    keys_.clear();
    return std::nullopt;
  }
  std::deque<KeyEvent>& from = held_.empty() ? keys_ : held_;
  if (from.empty()) return std::nullopt;
  const KeyEvent key = from.front();
  from.pop_front();
  return key;
}

std::optional<KeyEvent> Backend::poll() {
  waitOnce(0);
  return nextKey();
}

KeyEvent Backend::read() {
  for (;;) {
    if (auto key = nextKey()) return *key;
    waitOnce(-1);
  }
}

void Backend::flush() {
  for (;;) {
    const PortWake wake = port_.wait(0);
    if (wake.gone || !wake.input) break;
    readInput();
  }
  decoder_.tick(port_.nowMs());
  dropReports();
  decoder_.clearKeys();
  keys_.clear();
  held_.clear();
}

std::optional<TerminalReport> Backend::query(std::string_view request, TerminalReport::Kind kind, int timeoutMs) {
  if (kind == TerminalReport::Kind::CursorPosition) decoder_.expectCursorReport();
  const std::int64_t deadline = port_.nowMs() + replyWaitMs(timeoutMs);
  if (!sendQuery(request, kind)) return std::nullopt;
  for (;;) {
    while (auto report = nextReport()) {
      if (report->kind == kind) return report;
    }
    const std::int64_t left = deadline - port_.nowMs();
    if (left <= 0) return std::nullopt;
    waitOnce(static_cast<int>(left), false);
  }
}

std::vector<TerminalReport> Backend::queryUntil(std::string_view requests, TerminalReport::Kind last, int timeoutMs) {
  const std::int64_t deadline = port_.nowMs() + replyWaitMs(timeoutMs);
  std::vector<TerminalReport> reports;
  if (!sendQuery(requests, last)) return reports;
  for (;;) {
    while (auto report = nextReport()) {
      reports.push_back(std::move(*report));
      if (reports.back().kind == last) return reports;
    }
    const std::int64_t left = deadline - port_.nowMs();
    if (left <= 0) return reports;
    waitOnce(static_cast<int>(left), false);
  }
}

void Backend::handOver(int row, int column) {
  awaitDueReply();
  // Nothing of the program is shown while the child has the display, not even a blink toggle;
  // the next present names the screen again.
  screen_ = nullptr;
  if (!port_.handOver(row, column)) lost();
}

std::optional<CursorPosition> Backend::takeBack() {
  port_.takeBackInput();
  // Only the program in the foreground is told of a resize: the child's time may have had one.
  size_ = port_.size();
  std::optional<CursorPosition> at = port_.childCursor();
  if (!at) {
    // Asked before the display is taken back: resetting the terminal's modes moves the cursor.
    if (const auto report = query(TerminalDriver::cursorPositionQuery(), TerminalReport::Kind::CursorPosition)) {
      at = CursorPosition{report->a, report->b};
    }
  }
  if (!port_.takeBackDisplay()) lost();
  pictureUnknown_ = true;
  return at;
}

void Backend::lost() {
  noteDue(std::nullopt);  // no reply comes from a terminal that is gone
  release();
  throw ProgramExit{kExitTerminalLost};
}

}  // namespace meridante
