// The program's hold on the page: display and keys, the browser's clock, no command interpreter, the closing line.
#pragma once

#include "console/NoCommandInterpreter.h"
#include "console/Platform.h"
#include "console/backend/Backend.h"
#include "console/terminal/Blinking.h"
#include "console/web/WebClock.h"
#include "console/web/WebPort.h"

namespace meridante {

class WebSession {
 public:
  explicit WebSession(BlinkStyle blink)
      : display_(port_, blink), shellFree_(Platform{display_, display_, clock_, absent_}) {}

  // A browser has no command interpreter: the shell escape shows the no-interpreter notice.
  Platform platform() { return shellFree_.platform(); }
  // Keeps the last screen, has the page show the closing line below it and waits for Enter;
  // the line is then taken off and the next present draws the lesson again.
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
  Backend display_;
  WebClock clock_;
  AbsentInterpreter absent_;
  NoCommandInterpreter shellFree_;
};

}  // namespace meridante
