// The same screens drawn through ncurses, as a curses program would draw them: the bytes to compare with.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "console/ScreenState.h"

typedef struct screen SCREEN;

namespace meridante::bench {

// One ncurses screen on a terminal of the given type, writing to `out`. Each draw puts every cell
// of the screen state into the window in its colors (the PC colors as the terminal's colors:
// direct RGB, the 256-color palette, 16 colors, 8 colors with bold for the bright eight, or bold
// and reverse video without color) and refreshes: ncurses sends what it finds changed.
class NcursesPeer {
 public:
  NcursesPeer(const std::string& term, std::FILE* out, std::FILE* in);
  ~NcursesPeer();
  NcursesPeer(const NcursesPeer&) = delete;
  NcursesPeer& operator=(const NcursesPeer&) = delete;

  void draw(const ScreenState& screen);
  // Waits for a key on `in`.
  void waitForKey();
  // Reads keys as a curses program on a page reads them, the keypad's sequences decoded and none
  // of them drawn, until the key `end` (or the end of the input).
  void readKeysUntil(int end);

 private:
  int colorOf(int pc) const;
  // The curses attributes and pair of a cell attribute.
  std::pair<unsigned, int> lookOf(std::uint8_t attr);

  SCREEN* screen_ = nullptr;
  int colors_ = 0;
  std::map<std::pair<int, int>, int> pairs_;
};

// The bytes ncurses sends for each screen in turn, the first (its start included) first.
std::vector<std::string> ncursesBytes(const std::string& term, const std::vector<ScreenState>& screens);

}  // namespace meridante::bench
