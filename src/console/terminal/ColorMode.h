// The color capability the terminal is rendered for: its choice from the environment and the terminal's answer.
#pragma once

#include <optional>
#include <string_view>

namespace meridante {

enum class ColorMode { Mono, Ansi16, Ansi256, TrueColor };

// Chooses from the values of TERM, COLORTERM and NO_COLOR (absent when unset) and the number of
// colors that TERM's terminfo entry gives (absent when there is no entry; 0 when the entry has
// none), in this order: NO_COLOR set and non-empty -> Mono; COLORTERM "truecolor" or "24bit" ->
// TrueColor, but not inside GNU screen, which shows no 24-bit color (desktop terminals export
// COLORTERM, and screen passes it on); TERM unset or empty -> Mono; with an entry, its colors:
// 2^24 and more -> TrueColor (Ansi256 inside GNU screen), 256 and more -> Ansi256, 8 and more ->
// Ansi16, fewer -> Mono. Without one, by the name: "dumb" or a terminal without color (the VT100
// family, and names with a "-m", "-mono" or "-nocolor" part such as linux-m or xterm-mono) ->
// Mono; containing "256color" -> Ansi256; otherwise Ansi16. Pure: takes the values, reads no
// environment.
ColorMode chooseColorMode(std::optional<std::string_view> term, std::optional<std::string_view> colorterm,
                          std::optional<std::string_view> noColor, std::optional<int> terminfoColors = std::nullopt,
                          bool insideGnuScreen = false);

// Whether GNU screen stands between the program and the terminal: STY names a screen session, or
// TERM is one of screen's own entries ("screen", "screen.xterm-256color", "screen-256color")
// outside tmux (which also sets TMUX).
bool insideGnuScreen(std::optional<std::string_view> sty, std::optional<std::string_view> term,
                     std::optional<std::string_view> tmux);

// Whether the terminal is asked whether it shows 24-bit color: only when no --colors option
// gave the mode and the choice is a color mode below it (NO_COLOR and COLORTERM, which decide
// first, have made it Mono or TrueColor).
bool asksForTrueColor(bool modeGiven, ColorMode chosen);

// The mode after the terminal's answer: TrueColor when it was asked and carried the color back;
// Ansi256 when it carried it back as an entry of the 256-color palette and the choice was Ansi16
// (an entry that names no such palette, such as xterm's for TERM=xterm); the choice as it was
// otherwise (no answer included).
ColorMode colorModeAfterAnswer(ColorMode chosen, bool asked, std::optional<bool> answeredTrueColor,
                               std::optional<bool> answeredPalette = std::nullopt);

// The answer to the 24-bit color probe (control::kTrueColorProbe): whether the text of the
// terminal's status string (between DCS and ST, such as "1$r0;48:2::1:2:3m" from xterm or
// "1$r48:2:1:2:3m" from kitty) carries the probe's color back, in the semicolon or the colon form,
// with or without a color space.
bool carriesTrueColorBack(std::string_view statusString);

// Whether it carries the probe's color back as an entry of the 256-color palette instead
// ("1$r0;48;5;16m", from a terminal that has the palette but not 24-bit color): an entry of its
// cube or grey ramp, 16-255, in the semicolon or the colon form.
bool carriesPaletteColorBack(std::string_view statusString);

}  // namespace meridante
