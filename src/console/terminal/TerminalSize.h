// The size of the terminal that shows the screen, in cells, and which screen row it shows first.
#pragma once

#include "console/Cell.h"

namespace meridante {

struct TerminalSize {
  int columns = kColumns;
  int rows = kRows;
  // The frame row on the terminal's first row: 2 when a 24-row terminal shows rows 2-25.
  int firstRow = 1;
  bool operator==(const TerminalSize&) const = default;
};

}  // namespace meridante
