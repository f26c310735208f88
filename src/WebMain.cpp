// Start-up in the browser: the lesson on the page, and again from its title after each end.
#include <memory>

#include "Lesson.h"
#include "console/web/WebSession.h"

int main() {
  using namespace meridante;
  // The page's terminal does not draw SGR 5: blinking cells are drawn by the program.
  const auto session = std::make_unique<WebSession>(BlinkStyle::Program);
  for (;;) session->closeAndWaitForEnter(runLesson(session->platform(), [] {}));
}
