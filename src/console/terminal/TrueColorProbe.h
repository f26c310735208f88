// The reading of the answer to the 24-bit color probe (control::kTrueColorProbe).
#pragma once

#include <string_view>

namespace meridante {

// Whether the text of the terminal's status string (between DCS and ST, such as
// "1$r0;48:2::1:2:3m" from xterm or "1$r48:2:1:2:3m" from kitty) carries the probe's color back,
// in the semicolon or the colon form, with or without a color space.
bool carriesTrueColorBack(std::string_view statusString);

// Whether it carries the probe's color back as an entry of the 256-color palette instead
// ("1$r0;48;5;16m", from a terminal that has the palette but not 24-bit color): an entry of its
// cube or grey ramp, 16-255, in the semicolon or the colon form.
bool carriesPaletteColorBack(std::string_view statusString);

}  // namespace meridante
