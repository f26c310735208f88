// Where a frame's bytes are cut into writes, so that the terminal reads no run of text in two halves.
#pragma once

#include <cstddef>
#include <string_view>

namespace meridante {

// A terminal draws the text it reads in one go as one run: the cells' background, then their
// glyphs. The system hands a larger write to the terminal in pieces of this many bytes, and a
// terminal that reads between two of them draws a run in two halves, the second wiping the ink
// that the first one's last glyph put into its cell.
inline constexpr std::size_t kTerminalWritePiece = 2048;

// The length of the first piece of `bytes` to write: all of them when they fit in `limit`; else
// up to the last escape within it, where a run of text ends anyway; up to the first escape after
// it where there is none (a picture's data), or all of them.
std::size_t firstPieceLength(std::string_view bytes, std::size_t limit = kTerminalWritePiece);

}  // namespace meridante
