// The notice a terminal smaller than the 80 x 25 screen shows instead of it.
#pragma once

#include <string>
#include <vector>

namespace meridante {

// The notice's lines in UTF-8, word-wrapped to at most `columns` characters each, and at
// most `rows` lines (cut short when the terminal cannot hold more).
std::vector<std::string> sizeNoticeLines(int columns, int rows);

}  // namespace meridante
