// The two pages of the alternating-voltage lesson, with the formula and the effective value.
#include <array>

#include "console/TextConsole.h"
#include "pages/Choice.h"
#include "pages/Page.h"
#include "screens/Screens.h"

namespace meridante {

namespace {

constexpr std::string_view kAcTitleRow =
    "  │▓▓▓▓▓▓▓▓▓▓▓│            TEORIA DA TENSÃO ALTERNADA            │▓▓▓▓▓▓▓▓▓▓▓│  "_cp;

// The formula row is light red from its first column; the body color comes back with the
// empty row after it. Each symbol of the "Onde:" list starts at column 13.
constexpr std::array<Row, 15> kFirstPageRows = {
    row(Run{kBody, "     A "}, Run{kTerm, "tensão alternada (VAC)"_cp}, Run{kBody, " é aquela que muda de polaridade com o tempo."_cp}),
    row(Run{kBody, "   A tensão alternada que nos e fornecida, atraves da rede eletrica, é "_cp}),
    row(Run{kBody, "   por questoes de geração e distribuição senoidal, ou seja, obedece a "_cp}),
    row(Run{kBody, "   uma função do tipo:"_cp}),
    row(),
    row(Run{kFormula, "                         v(t) = Vmax.sen(wt+Θ)"_cp}),
    row(Run{kBody, ""}),
    row(Run{kBody, "     Onde: "}, Run{kFormula, " v(t)"}, Run{kBody, " é o valor instantaneo da tensão."_cp}),
    row(Run{kBody, "           "}, Run{kFormula, " Vmax"}, Run{kBody, " é o valor que a tensão pode atingir, tambem denominada"_cp}),
    row(Run{kBody, "             de "}, Run{kTerm, "amplitude"}, Run{kBody, " ou"}, Run{kTerm, " tensão de pico (Vp)"_cp}, Run{kBody, "."}),
    row(Run{kBody, "           "}, Run{kFormula, " w"}, Run{kBody, " é a velocidade angular (w = 2πf ou w = 2π/T)."_cp}),
    row(Run{kBody, "           "}, Run{kFormula, " t"}, Run{kBody, " é um instante qualquer."_cp}),
    row(Run{kBody, "           "}, Run{kFormula, " Θ"_cp}, Run{kBody, " é o angulo de defasagem inicial."_cp}),
    row(),
    row(Run{kBody, "                    <<< PRESSIONE ESPACO PARA CONTINUAR >>>"}),
};

// The term "valor eficaz (Vef)" runs over rows 10 and 11: row 10 ends in cyan, its
// newline included, and row 11 starts in cyan.
constexpr std::array<Row, 14> kSecondPageRows = {
    row(Run{kBody, "     Alem do valor de pico (Vp), temos o "}, Run{kTerm, "valor pico-a-pico (Vpp)"}, Run{kBody, " que e"}),
    row(Run{kBody, "   igual a variação máxima entre o ciclo positivo e o negativo, e o "_cp}, Run{kTerm, "valor"}),
    row(Run{kTerm, "   eficaz (Vef)"}, Run{kBody, ", que equivale a uma tensão continua a qual aplicada a"_cp}),
    row(Run{kBody, "   um elemento resistivo, dissipa a mesma potência que a alternada em"_cp}),
    row(Run{kBody, "   questão, ou seja é a tensão dessa onda medida por um multimetro. Para"_cp}),
    row(Run{kBody, "   tensão alternada senoidal:"_cp}),
    row(),
    row(Run{kBody, "                             Vp "}),
    row(Run{kBody, "                      Vef = ────"_cp}),
    row(Run{kBody, "                             √2 "_cp}),
    row(),
    row(Run{kBody, "     Voce pode agora ver um "}, Run{kKeyLetter, "g"}, Run{kBody, "rafico de uma senoide onde voce especifica"}),
    row(Run{kBody, "   o numero de ciclos a ser mostrado. Para sair do gráfico aperte 0 e de-"_cp}),
    row(Run{kBody, "   pois ENTER. Ou se preferir, volte ao menu "}, Run{kKeyLetter, "p"}, Run{kBody, "rincipal."}),
};

constexpr std::array kPages = {Page{kAcTitleRow, kFirstPageRows}, Page{kAcTitleRow, kSecondPageRows}};

}  // namespace

ScreenId runAcTheory(TextConsole& console) { return showPagesThenChoose(console, kPages, ScreenId::AcTheory); }

}  // namespace meridante
