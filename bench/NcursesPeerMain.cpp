// The ncurses peer on the terminal: the menu and the pages of the measured steps, one per key, to look at.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "NcursesPeer.h"
#include "PageSteps.h"

int main() {
  std::setlocale(LC_ALL, "");
  const char* term = std::getenv("TERM");
  if (term == nullptr) {
    std::fputs("meridante_ncurses_peer: TERM is not set\n", stderr);
    return 2;
  }
  const std::vector<meridante::ScreenState> pages = meridante::bench::pagesOfSteps();
  meridante::bench::NcursesPeer peer(term, stdout, stdin);
  for (const meridante::ScreenState& page : pages) {
    peer.draw(page);
    peer.waitForKey();
  }
  return 0;
}
