// What the terminfo database says of the terminal that TERM names.
#pragma once

#include <optional>
#include <string>

namespace meridante {

struct TerminfoEntry {
  // The colors it shows (terminfo's colors; 0 when the entry gives none).
  int colors = 0;
  // Erases paint the current background (terminfo's bce).
  bool backColorErase = false;
};

// TERM's entry, read through the system's terminfo library (its own search path, TERMINFO
// included); none when there is no entry for that name.
std::optional<TerminfoEntry> readTerminfo(const std::string& term);

}  // namespace meridante
