// The page's terminal as the backend core's port: frames through the driver, the page's key bytes, waits as promises.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend/TerminalPort.h"

namespace meridante {

// The page's terminal always holds the whole screen, in exact colors, and one row more for the
// closing line. A wait gives the browser control: nothing runs in between.
class WebPort final : public TerminalPort {
 public:
  WebPort();

  PortWake wait(int timeoutMs) override;
  bool read(std::string& bytes, std::vector<KeyEvent>& keys) override;
  std::int64_t nowMs() override;
  TerminalSize size() override { return TerminalSize{}; }
  // Nothing runs in the page's terminal but the program: the cursor stays where it was handed.
  std::optional<CursorPosition> childCursor() override { return handedAt_; }
  void release() override {}
  // Writes bytes to the page's terminal at once.
  bool writeNow(std::string_view bytes) { return write(bytes); }
  bool handOver(int row, int column) override;

 protected:
  bool write(std::string_view bytes) override;
  // The row below the screen erased again after a frame that erased the display.
  bool writeFrame(std::string_view bytes) override;

 private:
  CursorPosition handedAt_{};
};

}  // namespace meridante
