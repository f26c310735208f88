// The picture the terminal is to show: 25 x 80 cells of a Unicode glyph and a PC attribute.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/Cell.h"
#include "console/ScreenState.h"

namespace meridante {

struct TerminalCell {
  char32_t glyph = U' ';
  std::uint8_t attr = 0x07;
  bool operator==(const TerminalCell&) const = default;
};

// A cell that the program has not written since a child program had the terminal: the terminal
// shows there what the child left, and nothing is sent for it. No code point has this value.
inline constexpr TerminalCell kChildsCell{static_cast<char32_t>(0xFFFFFFFF), 0x00};

// Row-major, row 1 first.
using TerminalFrame = std::array<TerminalCell, static_cast<std::size_t>(kRows) * kColumns>;

// Builds the frame of a text screen: each cell's code page 860 byte as its Unicode glyph
// (kCodePage860), with the cell's attribute; a cell left by a child program as kChildsCell.
TerminalFrame frameFromCells(const ScreenState& screen);

}  // namespace meridante
