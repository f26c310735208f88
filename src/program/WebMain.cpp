// Start-up in the browser: the lesson on the page, and again from its title after each end.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/web/WebBridge.h"
#include "console/web/WebSession.h"
#include "pages/ScreenNames.h"
#include "pages/Transitions.h"
#include "program/Lesson.h"

namespace {

using meridante::ScreenId;

// Tells the page the screen that starts and its choices, each named after the screen it leads to.
void tellPage(ScreenId id) {
  std::string letters;
  std::vector<std::string_view> names;
  for (const meridante::Transition& t : meridante::kTransitions) {
    if (t.from != id || t.key.kind != meridante::TransitionKey::Kind::Choice) continue;
    letters += t.key.letter;
    names.push_back(meridante::nameOf(t.to).spoken);
  }
  const meridante::ScreenName& screen = meridante::nameOf(id);
  meridante::page::screen(screen.file, screen.spoken, letters, names);
}

}  // namespace

int main() {
  using namespace meridante;
  // The page draws the cells as they come: blinking cells are drawn by the program, at each toggle.
  const auto session = std::make_unique<WebSession>(BlinkStyle::Program);
  for (;;) session->closeAndWaitForEnter(runLesson(session->platform(), [] {}, tellPage));
}
