// The page as the backend core's port: frames handed to the page to draw, the page's keys, waits as promises.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/backend/BackendPort.h"

namespace meridante {

// The page always shows the whole 80 x 25 screen and draws it itself from the frame's cells
// (or pixels); its keys come as PC key events, made by the page. A wait gives the browser
// control: nothing runs in between.
class WebPort final : public BackendPort {
 public:
  PortWake wait(int timeoutMs) override;
  bool read(std::vector<KeyEvent>& keys) override;
  std::int64_t nowMs() override;
  TerminalSize size() override { return TerminalSize{}; }

  // Hands the page a frame when anything in it changed.
  bool show(const ScreenState& frame, const FrameChange& change) override;
  bool beep() override;

  // Nothing runs on the page but the program: the cursor stays where it was handed.
  bool handOver(int row, int column) override;
  std::optional<CursorPosition> childCursor(PortWaits&) override { return handedAt_; }
  bool takeBackDisplay() override { return true; }
  void release() override {}

 private:
  CursorPosition handedAt_{};
};

}  // namespace meridante
