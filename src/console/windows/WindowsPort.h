// The Windows console as the backend core's port: virtual-terminal output, key records read as PC keys, the hand-over.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend/TerminalPort.h"
#include "console/windows/WindowsKeyTranslation.h"

namespace meridante {

class WindowsPort final : public TerminalPort {
 public:
  // Takes the console on the standard handles, which must be console handles (the caller
  // checks): UTF-8 output in virtual-terminal mode, input as raw key records, Ctrl+C and
  // Ctrl+Break as keys. The console, its title too, is given back on every way out that the
  // system reports (a normal end, closing the window, logging off, an unhandled exception).
  WindowsPort(HANDLE input, HANDLE output, ColorMode colors);
  ~WindowsPort() override;
  WindowsPort(const WindowsPort&) = delete;
  WindowsPort& operator=(const WindowsPort&) = delete;

  // Waits on the console's input and the Ctrl+Break event, then takes every waiting record.
  PortWake wait(int timeoutMs) override;
  bool read(std::vector<KeyEvent>& keys) override;
  std::int64_t nowMs() override { return static_cast<std::int64_t>(::GetTickCount64()); }
  // The console host reports a change of the buffer's size, not always of the window's: the
  // window is measured at every call.
  TerminalSize size() override;
  // The program's modes again, and the title that the child changed given back.
  void takeBackInput() override;
  // Where the child left the cursor, clamped to the 80 x 25 screen.
  std::optional<CursorPosition> childCursor(PortWaits& waits) override;
  void release() override;

 protected:
  // False when the console takes no more: the program cannot go on without its screen.
  bool write(std::string_view bytes) override;
  // Ctrl+C and Ctrl+Break are the child's; the console's own modes back.
  void handOverInput() override;

 private:
  // Takes every waiting input record: keys into the queue, a size change noted.
  void readRecords();

  HANDLE input_;
  HANDLE output_;
  ConsoleKeyTranslator keyTranslator_;
  std::deque<KeyEvent> keys_;
  bool resized_ = false;
  bool released_ = false;
};

}  // namespace meridante
