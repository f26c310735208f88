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

constexpr KeyEvent kEscKey = KeyEvent::character(27);

bool isBreakKey(const KeyEvent& key) { return key.isCtrlC() || key.isCtrlBreak(); }

// Marks a query as waiting for its reply for as long as it lives.
class Querying {
 public:
  explicit Querying(bool& flag) : flag_(flag) { flag_ = true; }
  ~Querying() { flag_ = false; }
  Querying(const Querying&) = delete;
  Querying& operator=(const Querying&) = delete;

 private:
  bool& flag_;
};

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

bool Backend::readInput(bool forReply) {
  bytes_.clear();
  typed_.clear();
  if (!port_.read(bytes_, typed_)) return false;
  noteRepliesExpected();
  const std::int64_t now = port_.nowMs();
  if (!bytes_.empty()) decoder_.feed(bytes_, now);
  decoder_.tick(now);
  takeDecodedKeys(forReply);
  return true;
}

void Backend::takeDecodedKeys(bool forReply) {
  auto take = [&](KeyEvent key) {
    const bool takesBack = key.continuesEsc && !keys_.empty() && keys_.back() == kEscKey;
    // While a reply is awaited nobody reads keys: as from a full keyboard buffer, those beyond
    // it are lost, but for one Ctrl+C or Ctrl+Break.
    const bool oneBreak = isBreakKey(key) && (keys_.empty() || !isBreakKey(keys_.back()));
    if (forReply && !takesBack && !oneBreak && keys_.size() + held_.size() >= kKeyBufferKeys) {
      overflowed_ = true;
      return;
    }
    queueKey(keys_, key);
  };
  while (auto key = decoder_.nextKey()) take(*key);
  for (const KeyEvent& key : typed_) take(key);
  typed_.clear();
  if (std::exchange(overflowed_, false)) port_.beep();
}

void Backend::queueKey(std::deque<KeyEvent>& queue, KeyEvent key) {
  if (key.continuesEsc && !queue.empty() && queue.back() == kEscKey) {
    queue.pop_back();
    key.continuesEsc = false;
  }
  queue.push_back(key);
}

void Backend::noteRepliesExpected() { decoder_.expectReplies(querying_ || (due_ && port_.nowMs() < dueUntilMs_)); }

bool Backend::take(const PortWake& wake, bool forReply) {
  if (wake.gone) lost();
  // While the screen shows, keys that come faster than the program reads them wait in the
  // terminal; a hidden screen reads on, for Ctrl+C.
  const bool room = forReply || screenHidden() || keys_.size() < kKeyBufferKeys;
  if (wake.input && room && !readInput(forReply)) lost();
  return noteEvents(wake);
}

bool Backend::noteEvents(const PortWake& wake) {
  if (!wake.resized && !wake.continued) return false;
  size_ = port_.size();
  if (wake.continued) unknown_ = true;
  return true;
}

void Backend::waitOnce(int limitMs, bool forReply) {
  const bool repaint = !forReply;
  noteRepliesExpected();
  const std::int64_t now = port_.nowMs();
  std::int64_t timeout = limitMs;
  if (const auto deadline = decoder_.deadline()) timeout = sooner(timeout, std::max<std::int64_t>(0, *deadline - now));
  // Blinking drawn by the program wakes the wait at each toggle; not while a query waits.
  const auto toggle = repaint && screen_ != nullptr ? blink_.untilToggle(*screen_, now) : std::nullopt;
  if (toggle) timeout = sooner(timeout, *toggle);
  const bool changed = take(port_.wait(static_cast<int>(timeout)), forReply);
  // While a query waits, the terminal's cursor must stay where the answer is read from: a repaint
  // waits for the next present.
  if (changed && repaint && screen_ != nullptr) {
    unknown_ = true;
    render();
  } else if (toggle && blink_.toggled(port_.nowMs())) {
    render();
  }
  decoder_.tick(port_.nowMs());
  takeDecodedKeys(forReply);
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
  // A key in progress is bounded by its own deadlines, a flood of them by the longest round trip.
  const std::int64_t keysUntil = port_.nowMs() + kLongestRoundTripMs;
  for (;;) {
    const std::int64_t now = port_.nowMs();
    if (due_ && now >= dueUntilMs_) {
      noteDue(std::nullopt);
      silent_ = true;
    }
    std::int64_t until = due_ ? dueUntilMs_ : now;
    if (const auto pending = decoder_.deadline()) until = std::max(until, std::min(*pending, keysUntil));
    if (const auto rest = decoder_.continuationDeadline()) until = std::max(until, std::min(*rest, keysUntil));
    if (until <= now) return;
    const PortWake wake = port_.wait(static_cast<int>(until - now));
    if (wake.gone) return;
    noteEvents(wake);
    if (wake.input && !readInput(true)) return;
    noteRepliesExpected();
    decoder_.tick(port_.nowMs());
    takeDecodedKeys(true);
    dropReports();
  }
}

bool Backend::screenHidden() const { return tooSmallForScreen(size_.columns, size_.rows); }

std::optional<KeyEvent> Backend::nextKey() {
  dropReports();
  takeDecodedKeys(false);
  if (screenHidden()) {
    // A display that tells no event for a new size is measured again at every key.
    const TerminalSize before = size_;
    size_ = port_.size();
    if (size_ != before && screen_ != nullptr) render();
  }
  if (screenHidden()) {
    // Nobody sees the page: its keys wait for the screen to show again, in their order, as many
    // as a keyboard buffer holds, a beep for each batch beyond; Ctrl+C and Ctrl+Break end the
    // program.
    bool overflowed = false;
    for (const KeyEvent& key : keys_) {
      if (isBreakKey(key)) {
        release();
        throw ProgramExit{kExitBreak};
      }
      const bool takesBack = key.continuesEsc && !held_.empty() && held_.back() == kEscKey;
      if (held_.size() >= kKeyBufferKeys && !takesBack) {
        overflowed = true;
      } else {
        queueKey(held_, key);
      }
    }
    keys_.clear();
    if (overflowed) beep();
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
    if (!readInput(false)) lost();
    keys_.clear();
  }
  decoder_.tick(port_.nowMs());
  dropReports();
  decoder_.clearKeys();
  keys_.clear();
  held_.clear();
}

std::optional<TerminalReport> Backend::query(std::string_view request, TerminalReport::Kind kind, int timeoutMs) {
  const Querying querying(querying_);
  if (kind == TerminalReport::Kind::CursorPosition) decoder_.expectCursorReport();
  const std::int64_t deadline = port_.nowMs() + replyWaitMs(timeoutMs);
  if (!sendQuery(request, kind)) return std::nullopt;
  for (;;) {
    while (auto report = nextReport()) {
      if (report->kind == kind) return report;
    }
    const std::int64_t left = deadline - port_.nowMs();
    if (left <= 0) return std::nullopt;
    waitOnce(static_cast<int>(left), true);
  }
}

std::vector<TerminalReport> Backend::queryUntil(std::string_view requests, TerminalReport::Kind last, int timeoutMs) {
  const Querying querying(querying_);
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
    waitOnce(static_cast<int>(left), true);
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
