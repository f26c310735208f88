// The page's terminal as the console's display and keyboard, on the terminal driver.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/Platform.h"
#include "console/terminal/BlinkStyle.h"
#include "console/terminal/BlinkingScreen.h"
#include "console/terminal/KeyDecoder.h"
#include "console/terminal/TerminalDriver.h"

namespace meridante {

// Every frame goes through the driver to the page's terminal; the page's key bytes go through
// the key decoder. A wait gives the browser control until a key, the decoder's Esc deadline or
// the next blink toggle: nothing runs in between.
class WebTerminal final : public Display, public Keyboard {
 public:
  explicit WebTerminal(BlinkStyle blink);

  void present(const ScreenState& screen) override;
  void beep() override;
  std::optional<KeyEvent> poll() override;
  KeyEvent read() override;
  void flush() override;

  // Gives the terminal to something that writes on it directly (the notice of the missing
  // command interpreter, the closing line): the cursor shown at row and column, the program's
  // colours reset, no repaint (not even a blink toggle) until takeBack().
  void handOver(int row, int column);
  // The program has the terminal again; the next present repaints everything.
  void takeBack();
  // Writes bytes to the page's terminal at once.
  void writeNow(std::string_view bytes);

 private:
  void show();
  void readInput();

  TerminalDriver driver_;
  KeyDecoder decoder_;
  BlinkingScreen blink_;
  // The console's screen state given at the last present, alive while it waits; none while the
  // terminal is handed over.
  const ScreenState* shown_ = nullptr;
};

}  // namespace meridante
