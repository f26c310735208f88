// The backend core: waits, keys, blink, frames and replies, the same on every platform.
#include "console/backend/Backend.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "console/ProgramExit.h"
#include "console/terminal/PictureEncoders.h"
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

}  // namespace

Backend::Backend(BackendPort& port, BlinkStyle blink)
    : port_(port), blink_(blink, port.nowMs()), size_(port.size()) {}

Backend::~Backend() { release(); }

void Backend::release() {
  if (released_) return;
  released_ = true;
  if (!gone_) {
    if (beepOwed_) port_.beep();
    port_.settle(*this);
  }
  port_.release();
}

void Backend::present(const ScreenState& screen) {
  screen_ = &screen;
  // Whatever came meanwhile (a resize, keys) is taken first, so that the frame suits the display.
  take(port_.wait(0));
  if (std::exchange(beepOwed_, false) && !port_.beep()) lost();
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
  if (keyAtHand()) {
    beepOwed_ = true;
    return;
  }
  beepOwed_ = false;
  if (!port_.beep()) lost();
}

bool Backend::readInput(bool aside) {
  typed_.clear();
  if (!port_.read(typed_)) return false;
  bool overflowed = false;
  for (const KeyEvent& key : typed_) {
    const bool takesBack = key.continuesEsc && !keys_.empty() && keys_.back() == kEscKey;
    // While a port waits aside nobody reads keys: as from a full keyboard buffer, those beyond it
    // are lost, but for one Ctrl+C or Ctrl+Break.
    const bool oneBreak = isBreakKey(key) && (keys_.empty() || !isBreakKey(keys_.back()));
    if (aside && !takesBack && !oneBreak && keys_.size() + held_.size() >= kKeyBufferKeys) {
      overflowed = true;
    } else {
      queueKey(keys_, key);
    }
  }
  typed_.clear();
  if (overflowed) port_.beep();
  return true;
}

void Backend::queueKey(std::deque<KeyEvent>& queue, KeyEvent key) {
  if (key.continuesEsc && !queue.empty() && queue.back() == kEscKey) {
    queue.pop_back();
    key.continuesEsc = false;
  }
  queue.push_back(key);
}

bool Backend::take(const PortWake& wake) {
  if (wake.gone || gone_) lost();
  // While the screen shows, keys that come faster than the program reads them wait in the
  // terminal; a hidden screen reads on, for Ctrl+C.
  const bool room = screenHidden() || keys_.size() < kKeyBufferKeys;
  if (wake.input && room && !readInput(false)) lost();
  return noteEvents(wake);
}

bool Backend::noteEvents(const PortWake& wake) {
  if (!wake.resized && !wake.continued) return false;
  size_ = port_.size();
  if (wake.continued) unknown_ = true;
  return true;
}

void Backend::waitOnce(int limitMs) {
  std::int64_t timeout = limitMs;
  // Blinking drawn by the program wakes the wait at each toggle.
  const auto toggle = screen_ != nullptr ? blink_.untilToggle(*screen_, port_.nowMs()) : std::nullopt;
  if (toggle) timeout = sooner(timeout, *toggle);
  const bool changed = take(port_.wait(static_cast<int>(timeout)));
  if (changed && screen_ != nullptr) {
    unknown_ = true;
    render();
  } else if (toggle && blink_.toggled(port_.nowMs())) {
    render();
  }
}

bool Backend::waitAside(int timeoutMs) {
  if (gone_) return false;
  const PortWake wake = port_.wait(timeoutMs);
  // While a port waits aside, the terminal's cursor must stay where an answer is read from: a
  // repaint waits for the next present.
  noteEvents(wake);
  gone_ = wake.gone || (wake.input && !readInput(true));
  return !gone_;
}

bool Backend::screenHidden() const { return tooSmallForScreen(size_.columns, size_.rows); }

std::optional<KeyEvent> Backend::nextKey() {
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

bool Backend::keyAtHand() {
  if (gone_ || screenHidden() || (keys_.empty() && held_.empty())) return false;
  return !port_.eventWaiting();
}

std::optional<KeyEvent> Backend::poll() {
  if (!keyAtHand()) waitOnce(0);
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
    typed_.clear();
    if (!port_.read(typed_)) lost();
  }
  typed_.clear();
  port_.forgetKeys();
  keys_.clear();
  held_.clear();
}

void Backend::handOver(int row, int column) {
  if (!gone_) port_.settle(*this);
  // Nothing of the program is shown while the child has the display, not even a blink toggle;
  // the next present names the screen again.
  screen_ = nullptr;
  if (gone_ || !port_.handOver(row, column)) lost();
}

std::optional<CursorPosition> Backend::takeBack() {
  port_.takeBackInput();
  // Only the program in the foreground is told of a resize: the child's time may have had one.
  size_ = port_.size();
  // Asked before the display is taken back: taking it back may move the cursor.
  const std::optional<CursorPosition> at = port_.childCursor(*this);
  if (gone_ || !port_.takeBackDisplay()) lost();
  pictureUnknown_ = true;
  return at;
}

void Backend::lost() {
  gone_ = true;
  release();
  throw ProgramExit{kExitTerminalLost};
}

}  // namespace meridante
