// The introduction page.
#include "screens/IntroScreen.h"

#include <array>

#include "console/TextConsole.h"
#include "pages/Choice.h"
#include "pages/Page.h"

namespace meridante {

namespace {

constexpr std::array<Row, 7> kIntroRows = {
    row(Run{7, "      Este programa foi feito para auxiliar a explicação sobre tensoes  "_cp}),
    row(Run{7, "    alternadas, continuas e freqüência. "_cp}),
    row(Run{7, "      Ele da as formulas de calculo de freqüência, tensão alternada e "_cp}),
    row(Run{7, "    eficaz. Mostra tambem um gráfico de uma senoide cujo numero de ciclos"_cp}),
    row(Run{7, "    é especificado pelo usuario. "_cp}),
    row(Run{7, "      Mais detalhes veja a teoria da tensão "_cp}, Run{15, "c"}, Run{7, "ontinua, "}, Run{15, "a"},
        Run{7, "lternada, ou"}),
    row(Run{7, "    se preferir, volte ao menu "}, Run{15, "p"}, Run{7, "rincipal. "}),
};

constexpr Page kIntroPage{
    "  │▓▓▓▓▓▓▓▓▓▓▓│              INTRODUÇÃO AO PROGRAMA              │▓▓▓▓▓▓▓▓▓▓▓│  "_cp,
    kIntroRows,
};

}  // namespace

ScreenId IntroScreen::run() {
  drawPage(console_, kIntroPage);
  return chooseAndClear(console_, ScreenId::Intro);
}

}  // namespace meridante
