// Reading a choice key of a screen, as the transitions table lists them.
#include "pages/Choice.h"

#include <array>
#include <cassert>
#include <string_view>

#include "console/TextConsole.h"
#include "pages/Page.h"
#include "pages/Transitions.h"

namespace meridante {

ScreenId chooseAndClear(TextConsole& console, ScreenId from) {
  std::array<char, kTransitions.size()> letters{};
  std::size_t count = 0;
  for (const Transition& t : kTransitions) {
    if (t.from == from && t.key.kind == TransitionKey::Kind::Choice) letters[count++] = t.key.letter;
  }
  assert(count > 0);
  const char key = console.readChoiceKey(std::string_view(letters.data(), count));
  console.clearScreen();
  for (const Transition& t : kTransitions) {
    if (t.from == from && t.key == choiceKey(key)) return t.to;
  }
  return ScreenId::Menu;  // unreachable: readChoiceKey returns only keys of the set
}

ScreenId showPagesThenChoose(TextConsole& console, std::span<const Page> pages, ScreenId from) {
  for (const Page& page : pages.first(pages.size() - 1)) showUntilSpace(console, page);
  drawPage(console, pages.back());
  return chooseAndClear(console, from);
}

}  // namespace meridante
