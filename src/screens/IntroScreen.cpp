// The introduction page.
#include <array>

#include "console/TextConsole.h"
#include "pages/Choice.h"
#include "pages/Page.h"
#include "screens/Screens.h"

namespace meridante {

namespace {

// Shows one page of introduction and lets a key letter pick the next state. The letters c, a and p
// are runs of their own, so that they can take the kKeyLetter color inside a word; the rows only
// draw them, and showPagesThenChoose returns the state chosen for ScreenId::Intro.
constexpr std::array<Row, 7> kIntroRows = {
    row(Run{kBody, "      Este programa foi feito para auxiliar a explicação sobre tensoes  "_cp}),
    row(Run{kBody, "    alternadas, continuas e freqüência. "_cp}),
    row(Run{kBody, "      Ele da as formulas de calculo de freqüência, tensão alternada e "_cp}),
    row(Run{kBody, "    eficaz. Mostra tambem um gráfico de uma senoide cujo numero de ciclos"_cp}),
    row(Run{kBody, "    é especificado pelo usuario. "_cp}),
    row(Run{kBody, "      Mais detalhes veja a teoria da tensão "_cp}, Run{kKeyLetter, "c"}, Run{kBody, "ontinua, "}, Run{kKeyLetter, "a"},
        Run{kBody, "lternada, ou"}),
    row(Run{kBody, "    se preferir, volte ao menu "}, Run{kKeyLetter, "p"}, Run{kBody, "rincipal. "}),
};

// An array of one, its size deduced from the braces: a second Page added here would make it two.
constexpr std::array kIntroPage = {Page{
    "  │▓▓▓▓▓▓▓▓▓▓▓│              INTRODUÇÃO AO PROGRAMA              │▓▓▓▓▓▓▓▓▓▓▓│  "_cp,
    kIntroRows,
}};

}  // namespace

ScreenId runIntroScreen(TextConsole& console) { return showPagesThenChoose(console, kIntroPage, ScreenId::Intro); }

}  // namespace meridante
