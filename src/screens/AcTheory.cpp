// The two pages of the alternating-voltage lesson, with the formula and the effective value.
#include "screens/AcTheory.h"

#include <array>

#include "console/TextConsole.h"
#include "pages/Choice.h"
#include "pages/Page.h"

namespace meridante {

namespace {

constexpr std::string_view kAcTitleRow =
    "  │▓▓▓▓▓▓▓▓▓▓▓│            TEORIA DA TENSÃO ALTERNADA            │▓▓▓▓▓▓▓▓▓▓▓│  "_cp;

// The formula row is light red from its first column; the colour goes back to 7 with the
// empty row after it. Each symbol of the "Onde:" list starts at column 13.
constexpr std::array<Row, 15> kFirstPageRows = {
    row(Run{7, "     A "}, Run{3, "tensão alternada (VAC)"_cp}, Run{7, " é aquela que muda de polaridade com o tempo."_cp}),
    row(Run{7, "   A tensão alternada que nos e fornecida, atraves da rede eletrica, é "_cp}),
    row(Run{7, "   por questoes de geração e distribuição senoidal, ou seja, obedece a "_cp}),
    row(Run{7, "   uma função do tipo:"_cp}),
    row(),
    row(Run{12, "                         v(t) = Vmax.sen(wt+Θ)"_cp}),
    row(Run{7, ""}),
    row(Run{7, "     Onde: "}, Run{12, " v(t)"}, Run{7, " é o valor instantaneo da tensão."_cp}),
    row(Run{7, "           "}, Run{12, " Vmax"}, Run{7, " é o valor que a tensão pode atingir, tambem denominada"_cp}),
    row(Run{7, "             de "}, Run{3, "amplitude"}, Run{7, " ou"}, Run{3, " tensão de pico (Vp)"_cp}, Run{7, "."}),
    row(Run{7, "           "}, Run{12, " w"}, Run{7, " é a velocidade angular (w = 2πf ou w = 2π/T)."_cp}),
    row(Run{7, "           "}, Run{12, " t"}, Run{7, " é um instante qualquer."_cp}),
    row(Run{7, "           "}, Run{12, " Θ"_cp}, Run{7, " é o angulo de defasagem inicial."_cp}),
    row(),
    row(Run{7, "                    <<< PRESSIONE ESPACO PARA CONTINUAR >>>"}),
};

// The term "valor eficaz (Vef)" runs over rows 10 and 11: row 10 ends in cyan, its
// newline included, and row 11 starts in cyan.
constexpr std::array<Row, 14> kSecondPageRows = {
    row(Run{7, "     Alem do valor de pico (Vp), temos o "}, Run{3, "valor pico-a-pico (Vpp)"}, Run{7, " que e"}),
    row(Run{7, "   igual a variação máxima entre o ciclo positivo e o negativo, e o "_cp}, Run{3, "valor"}),
    row(Run{3, "   eficaz (Vef)"}, Run{7, ", que equivale a uma tensão continua a qual aplicada a"_cp}),
    row(Run{7, "   um elemento resistivo, dissipa a mesma potência que a alternada em"_cp}),
    row(Run{7, "   questão, ou seja é a tensão dessa onda medida por um multimetro. Para"_cp}),
    row(Run{7, "   tensão alternada senoidal:"_cp}),
    row(),
    row(Run{7, "                             Vp "}),
    row(Run{7, "                      Vef = ────"_cp}),
    row(Run{7, "                             √2 "_cp}),
    row(),
    row(Run{7, "     Voce pode agora ver um "}, Run{15, "g"}, Run{7, "rafico de uma senoide onde voce especifica"}),
    row(Run{7, "   o numero de ciclos a ser mostrado. Para sair do gráfico aperte 0 e de-"_cp}),
    row(Run{7, "   pois ENTER. Ou se preferir, volte ao menu "}, Run{15, "p"}, Run{7, "rincipal."}),
};

constexpr Page kFirstPage{kAcTitleRow, kFirstPageRows};
constexpr Page kSecondPage{kAcTitleRow, kSecondPageRows};

}  // namespace

ScreenId AcTheory::run() {
  drawPage(console_, kFirstPage);
  console_.waitForSpace();
  drawPage(console_, kSecondPage);
  return chooseAndClear(console_, ScreenId::AcTheory);
}

}  // namespace meridante
