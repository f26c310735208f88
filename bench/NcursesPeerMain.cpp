// The ncurses peer on the terminal: the menu and the pages of the measured steps, one per key, to look at.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "NcursesPeer.h"
#include "PageSteps.h"

// The key that ends the keys read by --keys: Ctrl+D.
constexpr int kEndOfKeys = 4;

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const char* term = std::getenv("TERM");
  if (term == nullptr) {
    std::fputs("meridante_ncurses_peer: TERM is not set\n", stderr);
    return 2;
  }
  const std::vector<meridante::ScreenState> pages = meridante::bench::pagesOfSteps();
  meridante::bench::NcursesPeer peer(term, stdout, stdin);
  // --keys: the menu, every key read until Ctrl+D, then the next page until a key (the benchmark's
  // reading of a flood of input).
  if (argc > 1 && std::string_view(argv[1]) == "--keys") {
    peer.draw(pages[0]);
    peer.readKeysUntil(kEndOfKeys);
    peer.draw(pages[1]);
    peer.waitForKey();
    return 0;
  }
  for (const meridante::ScreenState& page : pages) {
    peer.draw(page);
    peer.waitForKey();
  }
  return 0;
}
