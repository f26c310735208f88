// The colour capability the terminal is rendered for, and its choice from the environment.
#pragma once

#include <optional>
#include <string_view>

namespace meridante {

enum class ColorMode { Mono, Ansi16, Ansi256, TrueColor };

// Chooses from the values of TERM, COLORTERM and NO_COLOR (absent when unset), in this
// order: NO_COLOR set and non-empty -> Mono; COLORTERM "truecolor" or "24bit" -> TrueColor;
// TERM unset, empty, "dumb" or naming a terminal without colour (the VT100 family, and
// names with a "-m", "-mono" or "-nocolor" part such as linux-m or xterm-mono) -> Mono;
// TERM containing "256color" -> Ansi256; otherwise Ansi16. Pure: takes the values, reads
// no environment.
ColorMode chooseColorMode(std::optional<std::string_view> term, std::optional<std::string_view> colorterm,
                          std::optional<std::string_view> noColor);

}  // namespace meridante
