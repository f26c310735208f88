// The program's hold on the page: its terminal, the browser's clock, no command interpreter, and the closing line.
#pragma once

#include "console/NoCommandInterpreter.h"
#include "console/Platform.h"
#include "console/backend/Backend.h"
#include "console/terminal/BlinkStyle.h"
#include "console/web/WebClock.h"
#include "console/web/WebPort.h"

namespace meridante {

class WebSession {
 public:
  explicit WebSession(BlinkStyle blink)
      : terminal_(port_, blink), shellFree_(Platform{terminal_, terminal_, clock_, absent_}) {}

  // A browser has no command interpreter: the shell escape shows the no-interpreter notice.
  Platform platform() { return shellFree_.platform(); }
  // Keeps the last screen, shows the closing line in the row below it and waits for Enter; the
  // line is then removed and the next present repaints the whole screen.
  void closeAndWaitForEnter(int exitStatus);

 private:
  // The system's interpreter, which a browser does not have: it never starts.
  class AbsentInterpreter final : public CommandInterpreter {
   public:
    InterpreterOutcome run(std::string_view, int, int) override {
      InterpreterOutcome outcome;
      outcome.status = InterpreterOutcome::Status::CannotStart;
      return outcome;
    }
  };

  WebPort port_;
  Backend terminal_;
  WebClock clock_;
  AbsentInterpreter absent_;
  NoCommandInterpreter shellFree_;
};

}  // namespace meridante
