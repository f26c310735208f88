// Reading a choice key from a page's table.
#include "pages/Choice.h"

#include <string>

#include "console/TextConsole.h"

namespace meridante {

ScreenId chooseAndClear(TextConsole& console, std::span<const Choice> choices) {
  std::string keys;
  for (const Choice& c : choices) keys += c.key;
  const char key = console.readChoiceKey(keys);
  console.clearScreen();
  for (const Choice& c : choices) {
    if (c.key == key) return c.next;
  }
  return ScreenId::Menu;  // unreachable: readChoiceKey returns only keys of the set
}

}  // namespace meridante
