// The picture protocols, one row each: all the program knows of a protocol, from its option name to its layer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "console/terminal/Charset.h"
#include "console/terminal/TerminalSize.h"

namespace meridante {

// How the picture of the graphics mode reaches the terminal.
enum class PictureProtocol : std::uint8_t { Braille, Kitty, Sixel };

struct TerminalAnswers;
class PictureLayer;

struct PictureProtocolRow {
  PictureProtocol protocol;
  // Its value of --graphics, and its name in the help and the manual pages.
  std::string_view name;
  // Whether the answers to the start-up queries offer it; none for the protocol that every
  // terminal shows, taken where no other is offered.
  bool (*offered)(const TerminalAnswers& answers);
  // The string that the start-up batch asks for it, of a terminal that takes strings (besides the
  // device attributes that end every batch).
  std::string_view query;
  // Its picture is drawn in the terminal's cell size, which is asked even when it is forced.
  bool inCellSize;
  // Its layer, for the terminal's cell size and character set.
  std::unique_ptr<PictureLayer> (*make)(CellSize cell, Charset charset);
  // What --help says of it beside its name, in Portuguese; empty for nothing.
  std::string_view helpNote;
  // The Windows console draws it too (a POSIX terminal may be asked for any).
  bool onWindows;
};

// Every protocol, in the order the start-up takes them: the first that the terminal offers.
std::span<const PictureProtocolRow> pictureProtocols();
const PictureProtocolRow& pictureProtocolRow(PictureProtocol protocol);

}  // namespace meridante
