// The notice a terminal too small for the screen shows instead of it, and what is too small.
#pragma once

#include <string>
#include <vector>

#include "console/Cell.h"

namespace meridante {

// The smallest terminal the screen is shown on: row 25 is blank on every page, so 24 rows
// show rows 1-24 (rows 2-25 while row 25 holds text or the cursor).
inline constexpr int kMinimumTerminalRows = kRows - 1;

// Whether a terminal of that size is too small to show the screen (the notice shows instead).
constexpr bool tooSmallForScreen(int columns, int rows) { return columns < kColumns || rows < kMinimumTerminalRows; }

// The notice's lines in UTF-8, word-wrapped to at most `columns` characters each, and at
// most `rows` lines (cut short when the terminal cannot hold more).
std::vector<std::string> sizeNoticeLines(int columns, int rows);

}  // namespace meridante
