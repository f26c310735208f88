// What the terminfo database says of the terminal that TERM names.
#pragma once

#include <optional>
#include <string>

#include "console/terminal/TerminalTraits.h"

namespace meridante {

// TERM's entry, read through the system's terminfo library (its own search path, TERMINFO
// included, and the extended capabilities such as kDC5); none when there is no entry for that name.
std::optional<TerminalEntry> readTerminfo(const std::string& term);

}  // namespace meridante
