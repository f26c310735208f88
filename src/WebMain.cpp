// Start-up in the browser: the lesson on the page, and again from its title after each end.
#include <cstdio>
#include <exception>
#include <memory>

#include "console/ProgramExit.h"
#include "console/TextConsole.h"
#include "console/web/WebSession.h"
#include "screens/Navigator.h"

namespace {

int runLesson(meridante::WebSession& session) {
  using namespace meridante;
  // On the heap: the screen states are large for the browser's small stack.
  const auto console = std::make_unique<TextConsole>(session.platform());
  try {
    Navigator(*console).run();
  } catch (const ProgramExit& end) {
    return end.status;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "meridante: erro interno: %s\n", failure.what());
    return kExitFatal;
  }
  return kExitNormal;
}

}  // namespace

int main() {
  using namespace meridante;
  // The page's terminal does not draw SGR 5: blinking cells are drawn by the program.
  const auto session = std::make_unique<WebSession>(BlinkStyle::Program);
  for (;;) session->closeAndWaitForEnter(runLesson(*session));
}
