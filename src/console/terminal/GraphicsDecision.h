// How the picture is shown, decided from the terminal's answers to the start-up queries.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/terminal/ProgramOptions.h"
#include "console/terminal/TerminalReport.h"
#include "console/terminal/TerminalSize.h"

namespace meridante {

// What the terminal answered; empty where it did not.
struct TerminalAnswers {
  std::optional<std::vector<int>> deviceAttributes;  // the primary device attributes' parameters
  std::optional<bool> kittyGraphics;                 // the graphics query: OK, or an error
  std::optional<CellSize> reportedCell;              // CSI 16 t, as reported, plausible or not
  std::optional<bool> trueColor;                     // the 24-bit color probe came back as set
  std::optional<bool> paletteColor;                  // it came back as a 256-color palette entry
};

struct GraphicsSetup {
  PictureProtocol protocol = PictureProtocol::Braille;
  CellSize cell;
  bool operator==(const GraphicsSetup&) const = default;
};

// The queries to send, one batch ending in the primary device attributes (which every terminal
// answers, after the others): the 24-bit color probe when askTrueColor, the cell size, then the
// kitty graphics query, then the attributes. Nothing is asked where nothing is to be learnt:
// braille or kitty forced, or inside a multiplexer, tmux or GNU screen (which show the graphics
// query as a title, drop sixel images and pass device control strings on or swallow them), unless
// sixel is forced; then the cell size only.
std::string startupQueries(std::optional<PictureProtocol> forced, bool inMultiplexer, bool askTrueColor);

TerminalAnswers answersFrom(std::span<const TerminalReport> reports);

// Forced: that protocol. Otherwise braille inside a multiplexer; kitty when the graphics query answered
// OK; sixel when the device attributes list 4 after the terminal's class; braille else. The cell
// size: the reported one, else the window's pixels divided by its cells, else 8 x 16, each taken
// only when plausible.
GraphicsSetup decideGraphics(std::optional<PictureProtocol> forced, bool inMultiplexer, const TerminalAnswers& answers,
                             const WindowSize& window);

}  // namespace meridante
