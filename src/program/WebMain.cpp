// Start-up in the browser: the lesson on the page, and again from its title after each end.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "console/web/WebBridge.h"
#include "console/web/WebSession.h"
#include "pages/Transitions.h"
#include "program/Lesson.h"

namespace {

using meridante::ScreenId;

// Each screen's name in the file names the page gives its pictures, in the order of ScreenId.
constexpr std::array<std::string_view, meridante::kScreenCount> kScreenNames = {
    "titulo", "menu",    "introducao", "tensao-continua", "tensao-alternada", "frequencia", "periodo",
    "grafico", "erro",   "shell",      "creditos",        "registro",         "fim",
};
static_assert(kScreenNames.size() == static_cast<std::size_t>(ScreenId::Exit) + 1);

// Tells the page the screen that starts and the keys that act on it, from the transitions table.
void tellPage(ScreenId id) {
  using meridante::TransitionKey;
  std::string letters;
  bool spaceBar = false;
  bool typedNumber = false;
  for (const meridante::Transition& t : meridante::kTransitions) {
    if (t.from != id) continue;
    if (t.key.kind == TransitionKey::Kind::Choice) letters += t.key.letter;
    spaceBar = spaceBar || t.key.kind == TransitionKey::Kind::Space;
    typedNumber = typedNumber || t.key.kind == TransitionKey::Kind::TypedNumber;
  }
  meridante::page::screen(kScreenNames[static_cast<std::size_t>(id)], letters, spaceBar, typedNumber);
}

}  // namespace

int main() {
  using namespace meridante;
  // The page draws the cells as they come: blinking cells are drawn by the program, at each toggle.
  const auto session = std::make_unique<WebSession>(BlinkStyle::Program);
  for (;;) session->closeAndWaitForEnter(runLesson(session->platform(), [] {}, tellPage));
}
