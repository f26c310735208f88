// The closing line below the screen, and the wait for Enter that starts the program again.
#include "console/web/WebSession.h"

#include <string>

#include "console/KeyEvent.h"
#include "console/terminal/ControlSequences.h"
#include "console/web/ProgramEndLine.h"

namespace meridante {
namespace {

// The page's terminal has one row more than the screen: the closing line's.
constexpr std::string_view kToClosingRow = "\x1b[26;1H";
constexpr std::string_view kEraseLine = "\x1b[2K";
constexpr KeyEvent kEnter = KeyEvent::character('\r');

}  // namespace

void WebSession::closeAndWaitForEnter(int exitStatus) {
  terminal_.handOver(kRows, 1);
  std::string line(control::kHideCursor);
  line += control::kResetAttributes;
  line += kToClosingRow;
  line += kEraseLine;
  line += programEndLine(exitStatus);
  port_.writeNow(line);
  terminal_.flush();
  while (terminal_.read() != kEnter) {
  }
  line = kToClosingRow;
  line += kEraseLine;
  port_.writeNow(line);
  terminal_.takeBack();
}

}  // namespace meridante
