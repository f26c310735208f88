// The page's terminal port: frames through the driver, keys through the page, waits as promises.
#include "console/web/WebPort.h"

#include <memory>
#include <string>

#include "console/terminal/ControlSequences.h"
#include "console/web/CanvasPictureLayer.h"
#include "console/web/WebBridge.h"

namespace meridante {
namespace {

// An erase of the whole display (or of all below the cursor) colors the closing line's row too,
// in the screen's clear color, so a frame that erased ends by erasing that row again in the
// terminal's own black, the surround's; the cursor and its colors are saved around that, so the
// frame leaves them as the driver knows them. No other sequence of the driver reaches that row.
constexpr std::string_view kEraseLine = "\x1b[2K";

std::string withClosingRowBlack(std::string_view frame) {
  std::string out(frame);
  const bool erased = frame.find(control::kEraseDisplay) != std::string::npos ||
                      frame.find(control::kEraseBelow) != std::string::npos;
  if (!erased) return out;
  out += control::kSaveCursor;
  control::appendCursorPosition(out, kRows + 1, 1);
  out += control::kResetAttributes;
  out += kEraseLine;
  out += control::kRestoreCursor;
  return out;
}

}  // namespace

WebPort::WebPort() : TerminalPort(ColorMode::TrueColor, std::make_unique<CanvasPictureLayer>(), true) {
  page::write(TerminalDriver::startSequence());
}

PortWake WebPort::wait(int timeoutMs) {
  PortWake wake;
  wake.input = page::waitForInput(timeoutMs);
  return wake;
}

bool WebPort::read(std::string& bytes, std::vector<KeyEvent>&) {
  bytes += page::takeInput();
  return true;
}

std::int64_t WebPort::nowMs() { return page::nowMs(); }

bool WebPort::handOver(int row, int column) {
  handedAt_ = CursorPosition{row, column};
  return TerminalPort::handOver(row, column);
}

bool WebPort::write(std::string_view bytes) {
  page::write(bytes);
  return true;
}

bool WebPort::writeFrame(std::string_view bytes) {
  page::writeFrame(withClosingRowBlack(bytes));
  return true;
}

}  // namespace meridante
