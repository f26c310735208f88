// How the picture is shown, decided from the terminal's answers to the start-up queries.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/terminal/CellSize.h"
#include "console/terminal/ProgramOptions.h"
#include "console/terminal/TerminalReport.h"

namespace meridante {

// What the terminal answered; empty where it did not.
struct TerminalAnswers {
  std::optional<std::vector<int>> deviceAttributes;  // the primary device attributes' parameters
  std::optional<bool> kittyGraphics;                 // the graphics query: OK, or an error
  std::optional<CellSize> reportedCell;              // CSI 16 t, as reported, plausible or not
  std::optional<bool> trueColor;                     // the 24-bit color probe came back as set
  std::optional<bool> paletteColor;                  // it came back as a 256-color palette entry
  std::optional<std::vector<int>> secondaryAttributes;  // the secondary device attributes' parameters
};

// The terminal's size as TIOCGWINSZ gives it; pixels are 0 where the terminal does not tell.
struct WindowSize {
  int columns = 0;
  int rows = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

struct GraphicsSetup {
  PictureProtocol protocol = PictureProtocol::Braille;
  CellSize cell;
  bool operator==(const GraphicsSetup&) const = default;
};

// The queries to send, one batch ending in the primary device attributes (which every terminal
// answers, after the others): the cell size, the secondary device attributes (which tell PuTTY),
// then, when askStrings (a terminal that takes strings without printing them), the 24-bit color
// probe when askTrueColor and the kitty graphics query, then the primary attributes. Nothing is
// asked where nothing is to be learnt: braille or kitty forced, or inside a multiplexer, tmux or
// GNU screen (which show the graphics query as a title, drop sixel images and pass device control
// strings on or swallow them), unless sixel is forced; then the cell size only.
std::string startupQueries(std::optional<PictureProtocol> forced, bool inMultiplexer, bool askTrueColor,
                           bool askStrings = true);
// The strings of that batch alone, for a terminal found to take them once it answered the rest.
std::string startupStringQueries(std::optional<PictureProtocol> forced, bool inMultiplexer, bool askTrueColor);

TerminalAnswers answersFrom(std::span<const TerminalReport> reports);

// Forced: that protocol. Otherwise braille inside a multiplexer; kitty when the graphics query answered
// OK; sixel when the device attributes list 4 after the terminal's class; braille else. The cell
// size: the reported one, else the window's pixels divided by its cells, else 8 x 16, each taken
// only when plausible.
GraphicsSetup decideGraphics(std::optional<PictureProtocol> forced, bool inMultiplexer, const TerminalAnswers& answers,
                             const WindowSize& window);

}  // namespace meridante
