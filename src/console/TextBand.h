// The two text rows below the graphics mode's picture where its dialogue is typed: rows 23-24.
#pragma once

namespace meridante {

// The sine plot sets its text viewport to this band; a terminal shows the rows above it as the
// picture and the band as text.
inline constexpr int kTextBandTop = 23;
inline constexpr int kTextBandBottom = 24;

}  // namespace meridante
