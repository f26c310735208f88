// The two pages of the direct-voltage lesson, with their text-drawn graphs.
#include <array>

#include "console/TextConsole.h"
#include "pages/Choice.h"
#include "pages/Page.h"
#include "screens/Screens.h"

namespace meridante {

namespace {

// One title row serves both pages, so the frame stays the same when the space bar turns the page.
// HeaderFrame prints it between its own rows, which is why it carries the frame's side borders and
// shading itself.
constexpr std::string_view kDcTitleRow =
    "  │▓▓▓▓▓▓▓▓▓▓▓│             TEORIA DA TENSÃO CONTINUA            │▓▓▓▓▓▓▓▓▓▓▓│  "_cp;

// Rows 15-21 draw a constant level and a pulse train, each on its own pair of axes; the
// arrow heads of the voltage axes are the house glyph (byte 0x7F).
constexpr std::array<Row, 15> kFirstPageRows = {
    row(Run{kBody, "     A tensão continua (VDC) é aquela que não muda sua polaridade com o"_cp}),
    row(Run{kBody, "   tempo. Essa tensão pode ser "_cp}, Run{kTerm, "continua constatante"}, Run{kBody, " ou "},
        Run{kTerm, "continua variavel"}, Run{kBody, "."}),
    row(Run{kBody, "   A tensão continua constante mantem o seu valor em função do tempo,"_cp}),
    row(Run{kBody, "   enquanto que, a tensão continua variavel varia seu valor, mas, sem "_cp}),
    row(Run{kBody, "   mudar sua polaridade."}),
    row(Run{kBody, "     A seguir exemplos de tensoes continuas:"}),
    row(Run{kBody, "      v ⌂                                       v ⌂"_cp}),
    row(Run{kBody, "      E │"_cp}, Run{kFormula, "────────────── "_cp}, Run{kBody, "                        E │"_cp},
        Run{kFormula, "───   ───   "_cp}, Run{kBody, ""}),
    row(Run{kBody, "        │                                         │"_cp}),
    row(Run{kBody, "        │                                         │"_cp}),
    row(Run{kBody, "      0─┼───────────────>                       0─┼───"_cp}, Run{kFormula, "───"_cp}, Run{kBody, "───"_cp},
        Run{kFormula, "───"_cp}, Run{kBody, "─>"_cp}),
    row(Run{kBody, "                        t                                       t"}),
    row(Run{kBody, "    TENSÃO CONTINUA CONSTANTE                 TENSÃO CONTINUA VARIAVEL"_cp}),
    row(),
    row(Run{kBody, "                    <<< PRESSIONE ESPACO PARA CONTINUAR >>>"}),
};

// Fourteen rows fill screen rows 9 to 22. There is no space prompt because this last page ends on
// a choice key. The highlighted letters f, e and p have to match the DcTheory keys in
// kTransitions, since coloring a letter does not make it a key; the period takes E because P
// already leads to the menu. Each fraction spans three rows aligned by spaces alone, so a change
// to the left of one must be made in all three.
constexpr std::array<Row, 14> kSecondPageRows = {
    row(Run{kBody, "     A tensão continua variavel pode ser repetitiva ou periodica, ou se-"_cp}),
    row(Run{kBody, "   ja, repetir um ciclo de mesmas caracteristicas a cada intervalo de "}),
    row(Run{kBody, "   tempo. Para toda função periodica, definimos "_cp}, Run{kTerm, "período (T)"_cp},
        Run{kBody, " como sendo o"}),
    row(Run{kBody, "   o tempo de duração de um ciclo completo, e "_cp}, Run{kTerm, "freqüência (f)"_cp},
        Run{kBody, " como sendo o"}),
    row(Run{kBody, "   numero de ciclos em um intervalo de tempo igual a 1 segundo. A unidade"}),
    row(Run{kBody, "   do período é dada em segundos (s) e a freqüência em Hertz (Hz)."_cp}),
    row(Run{kBody, "     A relação entre freqüência e período é a seguinte:"_cp}),
    row(),
    row(Run{kBody, "                        1                1"}),
    row(Run{kBody, "                   f = ───    ou    T = ───"_cp}),
    row(Run{kBody, "                        T                f "}),
    row(),
    row(Run{kBody, "     Se desejar voce pode calcular a "}, Run{kKeyLetter, "f"}, Run{kBody, "requencia ou o p"}, Run{kKeyLetter, "e"},
        Run{kBody, "riodo de uma ten-"}),
    row(Run{kBody, "   são variavel ou voltar ao menu "_cp}, Run{kKeyLetter, "p"}, Run{kBody, "rincipal."}),
};

// Order matters: the first page waits for the space bar, the last for a choice key. Each Page only
// views its rows, so the row arrays need static storage.
constexpr std::array kPages = {Page{kDcTitleRow, kFirstPageRows}, Page{kDcTitleRow, kSecondPageRows}};

}  // namespace

// The ScreenId selects which keys are accepted: for DcTheory the table yields F, E and P, so E
// returns PeriodCalc. Passing another id would offer that screen's keys under this page's text.
ScreenId runDcTheory(TextConsole& console) { return showPagesThenChoose(console, kPages, ScreenId::DcTheory); }

}  // namespace meridante
