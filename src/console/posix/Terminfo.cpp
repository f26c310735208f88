// Reading the bce flag and the color count of a terminfo entry with the terminfo library.
#include "console/posix/Terminfo.h"

// The library's headers define many short macros (lines, columns, bell...): nothing after them.
#include <curses.h>
#include <term.h>

namespace meridante {

std::optional<TerminfoEntry> readTerminfo(const std::string& term) {
  if (term.empty()) return std::nullopt;
  // No descriptor: only the entry is read, nothing about the terminal itself is asked or set.
  int status = 0;
  if (setupterm(term.c_str(), -1, &status) != OK || status != 1) return std::nullopt;
  TerminfoEntry entry;
  const int colors = tigetnum("colors");
  entry.colors = colors > 0 ? colors : 0;
  entry.backColorErase = tigetflag("bce") > 0;
  del_curterm(cur_term);
  return entry;
}

}  // namespace meridante
