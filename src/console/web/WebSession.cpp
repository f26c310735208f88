// The closing line below the screen, and the wait for Enter that starts the program again.
#include "console/web/WebSession.h"

#include "console/KeyEvent.h"
#include "console/web/ProgramEndLine.h"
#include "console/web/WebBridge.h"

namespace meridante {
namespace {

constexpr KeyEvent kEnter = KeyEvent::character('\r');

}  // namespace

void WebSession::closeAndWaitForEnter(int exitStatus) {
  display_.handOver(kRows, 1);
  page::closingLine(programEndLine(exitStatus));
  display_.flush();
  while (display_.read() != kEnter) {
  }
  page::closingLine({});
  display_.takeBack();
}

}  // namespace meridante
