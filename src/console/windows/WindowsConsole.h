// The Windows console as the display and the keyboard: the terminal driver's bytes written in virtual-terminal mode, console input records read as PC keys, and the hand-over to a child program and back.
#pragma once

#include <windows.h>

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/Platform.h"
#include "console/terminal/BlinkStyle.h"
#include "console/terminal/BlinkingScreen.h"
#include "console/terminal/ColorMode.h"
#include "console/terminal/PictureLayer.h"
#include "console/terminal/TerminalDriver.h"

namespace meridante {

struct ConsolePosition {
  int row = 1;
  int column = 1;
};

class WindowsConsole final : public Display, public Keyboard {
 public:
  // Takes the console on the standard handles, which must be console handles (the caller
  // checks): UTF-8 output in virtual-terminal mode, input as raw key records, Ctrl+C as a
  // key, Ctrl+Break as a key. The console is given back on every way out that the system
  // reports (a normal end, closing the window, logging off, an unhandled exception).
  WindowsConsole(HANDLE input, HANDLE output, ColorMode colors, BlinkStyle blink);
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  void present(const ScreenState& screen) override;
  void beep() override;
  // While the window is too small to show the screen, keys wait (kept for when it shows again)
  // and Ctrl+C or Ctrl+Break ends the program: the console given back, ProgramExit with
  // kExitBreak.
  std::optional<KeyEvent> poll() override;
  KeyEvent read() override;
  void flush() override;

  // Gives the console back now: modes, code page, colours, cursor. Idempotent.
  void release();

  // Gives the console to a child program: colours reset, the cursor shown as an underline at
  // row and column, the console's own modes back; Ctrl+C and Ctrl+Break are the child's.
  void handOver(int row, int column);
  // Takes the console back after the child: the program's modes again, the screen's content
  // taken as unknown, and where the child left the cursor (clamped to the 80 x 25 screen).
  ConsolePosition takeBack();

 private:
  void render(const ScreenState& screen);
  void readSize();
  // Takes every waiting input record: keys into the queue, a size change noted.
  void readRecords();
  // Acts on what the console reported: a Ctrl+Break becomes a key, a new window size
  // repaints the screen.
  void takeEvents();
  void write(std::string_view bytes);

  HANDLE input_;
  HANDLE output_;
  TerminalDriver driver_;
  BlinkingScreen blink_;
  std::deque<KeyEvent> keys_;
  const ScreenState* shown_ = nullptr;
  TerminalSize size_{};
  bool resized_ = false;
  bool released_ = false;
};

}  // namespace meridante
