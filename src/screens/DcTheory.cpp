// The two pages of the direct-voltage lesson, with their text-drawn graphs.
#include "screens/DcTheory.h"

#include <array>

#include "console/TextConsole.h"
#include "pages/Choice.h"
#include "pages/Page.h"

namespace meridante {

namespace {

constexpr std::string_view kDcTitleRow =
    "  │▓▓▓▓▓▓▓▓▓▓▓│             TEORIA DA TENSÃO CONTINUA            │▓▓▓▓▓▓▓▓▓▓▓│  "_cp;

// Rows 15-21 draw a constant level and a pulse train, each on its own pair of axes; the
// arrow heads of the voltage axes are the house glyph (byte 0x7F).
constexpr std::array<Row, 15> kFirstPageRows = {
    row(Run{7, "     A tensão continua (VDC) é aquela que não muda sua polaridade com o"_cp}),
    row(Run{7, "   tempo. Essa tensão pode ser "_cp}, Run{3, "continua constatante"}, Run{7, " ou "},
        Run{3, "continua variavel"}, Run{7, "."}),
    row(Run{7, "   A tensão continua constante mantem o seu valor em função do tempo,"_cp}),
    row(Run{7, "   enquanto que, a tensão continua variavel varia seu valor, mas, sem "_cp}),
    row(Run{7, "   mudar sua polaridade."}),
    row(Run{7, "     A seguir exemplos de tensoes continuas:"}),
    row(Run{7, "      v ⌂                                       v ⌂"_cp}),
    row(Run{7, "      E │"_cp}, Run{12, "────────────── "_cp}, Run{7, "                        E │"_cp},
        Run{12, "───   ───   "_cp}, Run{7, ""}),
    row(Run{7, "        │                                         │"_cp}),
    row(Run{7, "        │                                         │"_cp}),
    row(Run{7, "      0─┼───────────────>                       0─┼───"_cp}, Run{12, "───"_cp}, Run{7, "───"_cp},
        Run{12, "───"_cp}, Run{7, "─>"_cp}),
    row(Run{7, "                        t                                       t"}),
    row(Run{7, "    TENSÃO CONTINUA CONSTANTE                 TENSÃO CONTINUA VARIAVEL"_cp}),
    row(),
    row(Run{7, "                    <<< PRESSIONE ESPACO PARA CONTINUAR >>>"}),
};

constexpr std::array<Row, 14> kSecondPageRows = {
    row(Run{7, "     A tensão continua variavel pode ser repetitiva ou periodica, ou se-"_cp}),
    row(Run{7, "   ja, repetir um ciclo de mesmas caracteristicas a cada intervalo de "}),
    row(Run{7, "   tempo. Para toda função periodica, definimos "_cp}, Run{3, "período (T)"_cp},
        Run{7, " como sendo o"}),
    row(Run{7, "   o tempo de duração de um ciclo completo, e "_cp}, Run{3, "freqüência (f)"_cp},
        Run{7, " como sendo o"}),
    row(Run{7, "   numero de ciclos em um intervalo de tempo igual a 1 segundo. A unidade"}),
    row(Run{7, "   do período é dada em segundos (s) e a freqüência em Hertz (Hz)."_cp}),
    row(Run{7, "     A relação entre freqüência e período é a seguinte:"_cp}),
    row(),
    row(Run{7, "                        1                1"}),
    row(Run{7, "                   f = ───    ou    T = ───"_cp}),
    row(Run{7, "                        T                f "}),
    row(),
    row(Run{7, "     Se desejar voce pode calcular a "}, Run{15, "f"}, Run{7, "requencia ou o p"}, Run{15, "e"},
        Run{7, "riodo de uma ten-"}),
    row(Run{7, "   são variavel ou voltar ao menu "_cp}, Run{15, "p"}, Run{7, "rincipal."}),
};

constexpr Page kFirstPage{kDcTitleRow, kFirstPageRows};
constexpr Page kSecondPage{kDcTitleRow, kSecondPageRows};

}  // namespace

ScreenId DcTheory::run() {
  drawPage(console_, kFirstPage);
  console_.waitForSpace();
  drawPage(console_, kSecondPage);
  return chooseAndClear(console_, ScreenId::DcTheory);
}

}  // namespace meridante
