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
  // Keys typed before the line shows are dropped; the flush gives the browser control, so the
  // line shows only after it, and an Enter pressed once the line is there is the one read.
  display_.flush();
  page::closingLine(programEndLine(exitStatus));
  while (display_.read() != kEnter) {
  }
  page::closingLine({});
  display_.takeBack();
}

}  // namespace meridante
