// The opening: the maker's banner, the two-second pause by the clock, and the title banner.
#include <array>

#include "console/TextConsole.h"
#include "pages/Page.h"
#include "screens/Screens.h"

namespace meridante {

namespace {

constexpr float kPauseSeconds = 2.0f;
constexpr float kSecondsPerDay = 86400.0f;

// VORTAMIR SOFTWARES (tm), APRESENTA: 23 rows of 80 columns in light cyan on blue, so that
// the whole width of rows 1-23 turns blue; rows 24 and 25 keep the first clear's black.
constexpr std::array<Row, 23> kMakerBanner = {
    row(Run{kBanner, kBlankRow}),
    row(Run{kBanner, "    ██    ██   █████   ██████   ██████   █████   ██      ██  ████  ██████       "_cp}),
    row(Run{kBanner, "    ██    ██  ██   ██  ██   ██    ██    ██   ██  ████  ████   ██   ██   ██      "_cp}),
    row(Run{kBanner, "    ██    ██  ██   ██  ██████     ██    ███████  ██ ████ ██   ██   ██████       "_cp}),
    row(Run{kBanner, "     ██  ██   ██   ██  ██  ██     ██    ██   ██  ██  ██  ██   ██   ██  ██       "_cp}),
    row(Run{kBanner, "      ████     █████   ██   ██    ██    ██   ██  ██      ██  ████  ██   ██      "_cp}),
    row(Run{kBanner, kBlankRow}),
    row(Run{kBanner, kBlankRow}),
    row(Run{kBanner, kBlankRow}),
    row(Run{kBanner, "         ▓▓▓▓ ▓▓▓▓▓ ▓▓▓▓ ▓▓▓▓▓▓ ▓    ▓    ▓ ▓▓▓▓▓▓ ▓▓▓▓▓  ▓▓▓▓ ▓▓▓▓ tm          "_cp}),
    row(Run{kBanner, "         ▓▓   ▓▓ ▓▓ ▓▓     ▓▓   ▓▓  ▓▓▓  ▓▓ ▓▓  ▓▓ ▓▓  ▓▓ ▓▓   ▓▓               "_cp}),
    row(Run{kBanner, "         ▓▓▓▓ ▓▓ ▓▓ ▓▓▓▓   ▓▓   ▓▓  ▓ ▓  ▓▓ ▓▓▓▓▓▓ ▓▓▓▓▓  ▓▓▓▓ ▓▓▓▓             "_cp}),
    row(Run{kBanner, "           ▓▓ ▓▓ ▓▓ ▓▓     ▓▓    ▓ ▓   ▓ ▓  ▓▓  ▓▓ ▓▓  ▓▓ ▓▓     ▓▓             "_cp}),
    row(Run{kBanner, "         ▓▓▓▓ ▓▓▓▓▓ ▓▓     ▓▓    ▓▓▓   ▓▓▓  ▓▓  ▓▓ ▓▓  ▓▓ ▓▓▓▓ ▓▓▓▓             "_cp}),
    row(Run{kBanner, kBlankRow}),
    row(Run{kBanner, kBlankRow}),
    row(Run{kBanner, kBlankRow}),
    row(Run{kBanner, "          ▒▒▒▒▒▒ ▒▒▒▒▒ ▒▒▒▒▒  ▒▒▒▒ ▒▒▒▒ ▒▒▒▒ ▒▒▒▒ ▒▒ ▒▒▒▒▒▒ ▒▒▒▒▒▒              "_cp}),
    row(Run{kBanner, "          ▒▒  ▒▒ ▒▒  ▒ ▒▒  ▒▒ ▒▒   ▒▒   ▒▒   ▒▒ ▒ ▒▒   ▒▒   ▒▒  ▒▒              "_cp}),
    row(Run{kBanner, "          ▒▒▒▒▒▒ ▒▒▒▒▒ ▒▒▒▒▒  ▒▒▒▒ ▒▒▒▒ ▒▒▒▒ ▒▒ ▒ ▒▒   ▒▒   ▒▒▒▒▒▒              "_cp}),
    row(Run{kBanner, "          ▒▒  ▒▒ ▒▒    ▒▒  ▒▒ ▒▒     ▒▒ ▒▒   ▒▒ ▒ ▒▒   ▒▒   ▒▒  ▒▒              "_cp}),
    row(Run{kBanner, "          ▒▒  ▒▒ ▒▒    ▒▒  ▒▒ ▒▒▒▒ ▒▒▒▒ ▒▒▒▒ ▒▒ ▒▒▒▒   ▒▒   ▒▒  ▒▒              "_cp}),
    row(Run{kBanner, kBlankRow}),
};

// MERIDANTE in three bands (MER, IDA, NTE) of five rows, each band centred about column
// 38 and every band row ending at its last glyph; the version tag follows the last row.
// Then two square waves around the blinking freeware tag, and the prompt.
constexpr std::array<Row, 23> kTitleBanner = {
    row(Run{kBody, ""}),
    row(Run{kBody, "               ▓▓▓▓      ▓▓▓▓   ▓▓▓▓▓▓▓▓▓▓▓▓   ▓▓▓▓▓▓▓▓▓▓▓"_cp}),
    row(Run{kBody, "               ▓▓▓▓▓    ▓▓▓▓▓   ▓▓▓            ▓▓▓       ▓▓▓"_cp}),
    row(Run{kBody, "               ▓▓▓ ▓▓▓▓▓▓ ▓▓▓   ▓▓▓▓▓▓▓▓▓      ▓▓▓▓▓▓▓▓▓▓▓"_cp}),
    row(Run{kBody, "               ▓▓▓  ▓▓▓▓  ▓▓▓   ▓▓▓            ▓▓▓     ▓▓▓"_cp}),
    row(Run{kBody, "               ▓▓▓   ▓▓   ▓▓▓   ▓▓▓▓▓▓▓▓▓▓▓▓   ▓▓▓       ▓▓▓"_cp}),
    row(),
    row(Run{kBody, "                 ▓▓▓▓▓▓▓▓▓   ▓▓▓▓▓▓▓▓▓▓          ▓▓▓▓▓▓"_cp}),
    row(Run{kBody, "                    ▓▓▓      ▓▓▓      ▓▓▓       ▓▓▓  ▓▓▓"_cp}),
    row(Run{kBody, "                    ▓▓▓      ▓▓▓       ▓▓▓     ▓▓▓    ▓▓▓"_cp}),
    row(Run{kBody, "                    ▓▓▓      ▓▓▓      ▓▓▓     ▓▓▓▓▓▓▓▓▓▓▓▓"_cp}),
    row(Run{kBody, "                 ▓▓▓▓▓▓▓▓▓   ▓▓▓▓▓▓▓▓▓▓      ▓▓▓        ▓▓▓"_cp}),
    row(),
    row(Run{kBody, "               ▓▓▓▓       ▓▓▓   ▓▓▓▓▓▓▓▓▓▓▓▓▓▓   ▓▓▓▓▓▓▓▓▓▓▓▓"_cp}),
    row(Run{kBody, "               ▓▓▓▓▓▓     ▓▓▓        ▓▓▓▓        ▓▓▓"_cp}),
    row(Run{kBody, "               ▓▓▓  ▓▓▓▓  ▓▓▓        ▓▓▓▓        ▓▓▓▓▓▓▓▓▓"_cp}),
    row(Run{kBody, "               ▓▓▓     ▓▓▓▓▓▓        ▓▓▓▓        ▓▓▓"_cp}),
    row(Run{kBody, "               ▓▓▓       ▓▓▓▓        ▓▓▓▓        ▓▓▓▓▓▓▓▓▓▓▓▓"_cp}, Run{kVersionTag, "  v1.0"}),
    row(),
    row(Run{kBody, "     ┌──┐  ┌──┐  ┌──┐                                     ┌──┐  ┌──┐  ┌──┐  "_cp}),
    row(Run{kBody, "   ──┘  └──┘  └──┘  └──"_cp}, Run{kFreewareTag, "     *** VERSÃO FREEWARE ***"_cp},
        Run{kBody, "     ──┘  └──┘  └──┘  └──"_cp}),
    row(),
    row(Run{kTitlePrompt, "                    <<< PRESSIONE ESPACO PARA CONTINUAR >>>"}),
};

// The banner ends at the start of row 24.
static_assert(everyRowIsFullWidth(kMakerBanner));

// The band rows (rows 2-18) end at their last glyph.
constexpr bool bandRowsEndAtTheirLastGlyph() {
  for (std::size_t i = 1; i < 18; ++i) {
    const Row& r = kTitleBanner[i];
    if (r.count > 0 && r.runs[0].text.back() == ' ') return false;
  }
  return true;
}
static_assert(bandRowsEndAtTheirLastGlyph());

// Two seconds by the time of day, read continuously. The readings are single precision, as
// the clock gives them; a reading below the first one has passed midnight and counts a day
// more. The keyboard is not read: keys typed meanwhile wait for the title's space wait.
void pauseTwoSeconds(TextConsole& console) {
  const float start = console.secondsSinceMidnight();
  for (;;) {
    float now = console.secondsSinceMidnight();
    if (now < start) now = now + kSecondsPerDay;
    if (!(now - start < kPauseSeconds)) return;
  }
}

}  // namespace

ScreenId runTitleSequence(TextConsole& console) {
  // No color has been set yet: this first clear is light grey on black.
  console.clearScreen();
  drawRows(console, kMakerBanner);
  pauseTwoSeconds(console);
  // Light cyan on blue is current, so the title screen is blue from edge to edge.
  console.clearScreen();
  drawRows(console, kTitleBanner);
  console.waitForSpace();
  return ScreenId::Menu;
}

}  // namespace meridante
