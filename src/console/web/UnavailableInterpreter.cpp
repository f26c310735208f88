// The missing command interpreter: the clear, or the notice and a key.
#include "console/web/UnavailableInterpreter.h"

#include <algorithm>
#include <string>

#include "console/Cell.h"
#include "console/terminal/TerminalDriver.h"
#include "console/web/WebTerminal.h"

namespace meridante {
namespace {

constexpr std::string_view kNotice = "Shell indisponível nesta instalação. Pressione uma tecla.";

}  // namespace

InterpreterOutcome UnavailableInterpreter::run(std::string_view commandLine, int cursorRow, int cursorColumn) {
  // The text itself is not looked at: any line that isn't empty takes the clear path, and the
  // outcome reports row 1, column 1, where the clear left the cursor.
  if (!commandLine.empty()) {
    terminal_.handOver(1, 1);
    terminal_.writeNow(TerminalDriver::clearSequence());
    terminal_.takeBack();
    return InterpreterOutcome{InterpreterOutcome::Status::Ran, 1, 1};
  }
  terminal_.handOver(cursorRow, cursorColumn);
  terminal_.writeNow(kNotice);
  // handOver dropped the terminal's shown screen, so no blink redraw can paint over the notice
  // during this wait.
  terminal_.read();
  terminal_.takeBack();
  // The row stops at the screen's last: from row 24 the result is 25, and from row 25 it stays 25.
  return InterpreterOutcome{InterpreterOutcome::Status::Ran, std::min(cursorRow + 1, kRows), 1};
}

}  // namespace meridante
