// How the picture is shown, decided from the terminal's answers to the start-up queries, and its layer.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/terminal/Charset.h"
#include "console/terminal/PictureLayers.h"
#include "console/terminal/PictureProtocols.h"
#include "console/terminal/TerminalReport.h"
#include "console/terminal/TerminalSize.h"

namespace meridante {

struct GraphicsSetup {
  PictureProtocol protocol = PictureProtocol::Braille;
  CellSize cell;
  bool operator==(const GraphicsSetup&) const = default;
};

// The queries to send, one batch ending in the primary device attributes (which every terminal
// answers, after the others): the cell size, the secondary device attributes (which tell PuTTY),
// then, when askStrings (a terminal that takes strings without printing them), the 24-bit color
// probe when askTrueColor and each protocol's query, then the primary attributes. Nothing is asked
// where nothing is to be learnt: a protocol forced, or inside a multiplexer, tmux or GNU screen
// (which show the graphics query as a title, drop sixel images and pass device control strings on
// or swallow them); but the cell size for a forced protocol drawn in it.
std::string startupQueries(std::optional<PictureProtocol> forced, bool inMultiplexer, bool askTrueColor,
                           bool askStrings = true);
// The strings of that batch alone, for a terminal found to take them once it answered the rest.
std::string startupStringQueries(std::optional<PictureProtocol> forced, bool inMultiplexer, bool askTrueColor);

TerminalAnswers answersFrom(std::span<const TerminalReport> reports);

// Forced: that protocol. Otherwise, outside a multiplexer, the first protocol that the answers
// offer, else (and inside one) the one every terminal shows. The cell size: the reported one, else
// the window's pixels divided by its cells, else 8 x 16, each taken only when plausible.
GraphicsSetup decideGraphics(std::optional<PictureProtocol> forced, bool inMultiplexer, const TerminalAnswers& answers,
                             const WindowSize& window);

// The layer of the protocol decided, in the setup's cell size and the terminal's character set.
std::unique_ptr<PictureLayer> makePictureLayer(const GraphicsSetup& setup, Charset charset = Charset::Utf8);

}  // namespace meridante
