// The page's terminal: frames through the driver, keys through the decoder, waits as promises.
#include "console/web/WebTerminal.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "console/terminal/ControlSequences.h"
#include "console/web/CanvasPictureLayer.h"
#include "console/web/WebBridge.h"

namespace meridante {
namespace {

// The page's terminal always holds the whole screen; its colours are given exactly.
constexpr TerminalSize kPageSize{kColumns, kRows};

// The page's terminal has one row more than the screen, for the closing line. An erase of the
// whole display (or of all below the cursor) colours that row too, in the screen's clear colour,
// so a frame that erased ends by erasing it again in the terminal's own black, the surround's;
// the cursor and its colours are saved around that, so the frame leaves them as the driver knows
// them. No other sequence of the driver reaches that row.
constexpr std::string_view kEraseLine = "\x1b[2K";

std::string withClosingRowBlack(std::string frame) {
  const bool erased = frame.find(control::kEraseDisplay) != std::string::npos ||
                      frame.find(control::kEraseBelow) != std::string::npos;
  if (!erased) return frame;
  frame += control::kSaveCursor;
  control::appendCursorPosition(frame, kRows + 1, 1);
  frame += control::kResetAttributes;
  frame += kEraseLine;
  frame += control::kRestoreCursor;
  return frame;
}

}  // namespace

WebTerminal::WebTerminal(BlinkStyle blink)
    : driver_(ColorMode::TrueColor, std::make_unique<CanvasPictureLayer>()), blink_(blink, page::nowMs()) {
  page::write(TerminalDriver::startSequence());
}

void WebTerminal::show() {
  if (shown_ == nullptr) return;
  page::writeFrame(withClosingRowBlack(driver_.present(blink_.show(*shown_, page::nowMs()), kPageSize)));
}

void WebTerminal::present(const ScreenState& screen) {
  shown_ = &screen;
  show();
}

void WebTerminal::beep() { page::write(TerminalDriver::bell()); }

void WebTerminal::readInput() {
  const std::string bytes = page::takeInput();
  if (!bytes.empty()) decoder_.feed(bytes, page::nowMs());
  decoder_.tick(page::nowMs());
  while (decoder_.nextReport()) {
  }
}

std::optional<KeyEvent> WebTerminal::poll() {
  readInput();
  return decoder_.nextKey();
}

KeyEvent WebTerminal::read() {
  for (;;) {
    readInput();
    if (const auto key = decoder_.nextKey()) return *key;
    const std::int64_t now = page::nowMs();
    std::int64_t timeout = -1;
    if (const auto deadline = decoder_.deadline()) timeout = std::max<std::int64_t>(0, *deadline - now);
    const auto toggle = shown_ != nullptr ? blink_.untilToggle(*shown_, now) : std::nullopt;
    if (toggle) timeout = timeout < 0 ? *toggle : std::min(timeout, *toggle);
    page::waitForInput(static_cast<int>(timeout));
    if (toggle && blink_.toggled(page::nowMs())) show();
  }
}

void WebTerminal::flush() {
  readInput();
  decoder_.clearKeys();
}

void WebTerminal::handOver(int row, int column) {
  shown_ = nullptr;
  page::write(driver_.handOver(row, column));
}

void WebTerminal::takeBack() { page::write(driver_.takeBack()); }

void WebTerminal::writeNow(std::string_view bytes) { page::write(bytes); }

}  // namespace meridante
