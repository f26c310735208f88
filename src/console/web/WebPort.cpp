// The page's port: frames and beeps to the page, its keys in, waits as promises.
#include "console/web/WebPort.h"

#include "console/web/WebBridge.h"

namespace meridante {

PortWake WebPort::wait(int timeoutMs) {
  PortWake wake;
  wake.input = page::waitForKeys(timeoutMs);
  return wake;
}

bool WebPort::read(std::vector<KeyEvent>& keys) {
  page::takeKeys(keys);
  return true;
}

std::int64_t WebPort::nowMs() { return page::nowMs(); }

bool WebPort::show(const ScreenState& frame, const FrameChange& change) {
  if (change.any) page::showFrame(frame, change.full, change.picture);
  return true;
}

bool WebPort::beep() {
  page::beep();
  return true;
}

bool WebPort::handOver(int row, int column) {
  handedAt_ = CursorPosition{row, column};
  return true;
}

}  // namespace meridante
