// The program's hold on the page: its terminal, the browser's clock, no command interpreter, and the closing line.
#pragma once

#include "console/Platform.h"
#include "console/terminal/BlinkStyle.h"
#include "console/web/UnavailableInterpreter.h"
#include "console/web/WebClock.h"
#include "console/web/WebTerminal.h"

namespace meridante {

class WebSession {
 public:
  explicit WebSession(BlinkStyle blink) : terminal_(blink), interpreter_(terminal_) {}

  Platform platform() { return Platform{terminal_, terminal_, clock_, interpreter_}; }
  // Keeps the last screen, shows the closing line in the row below it and waits for Enter; the
  // line is then taken off and the next present repaints the whole screen.
  void closeAndWaitForEnter(int exitStatus);

 private:
  WebTerminal terminal_;
  WebClock clock_;
  UnavailableInterpreter interpreter_;
};

}  // namespace meridante
