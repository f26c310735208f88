// The error page.
#include <array>

#include "console/TextConsole.h"
#include "pages/Page.h"
#include "screens/Screens.h"

namespace meridante {

namespace {

// The list starts on row 9, below the header, and the six empty rows together push the prompt, its
// fifteenth row, down to row 23. The 99999 is only text; no value is tested here.
constexpr std::array<Row, 15> kErrorRows = {
    row(Run{kBody, "     Ocorreu algum erro! As possiveis causas desse erro estão entre as"_cp}),
    row(Run{kBody, "   listadas abaixo:"}),
    row(),
    row(Run{kBody, "      - Os valores de período/freqüência inseridos são iguais a zero."_cp}),
    row(Run{kBody, "      E consequentemente é impossivel a divisão de 1 por 0."_cp}),
    row(),
    row(Run{kBody, "      - O valor inserido para o gráfico e muito grande para ser calculado"_cp}),
    row(Run{kBody, "      devido a formula usada ter um limite de 99999 ciclos."}),
    row(), row(), row(), row(), row(), row(),
    row(Run{kBody, "                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>"}),
};

constexpr Page kErrorPage{
    "  │▓▓▓▓▓▓▓▓▓▓▓│                      ERRO!                       │▓▓▓▓▓▓▓▓▓▓▓│  "_cp,
    kErrorRows,
};

}  // namespace

ScreenId runErrorScreen(TextConsole& console) {
  drawPage(console, kErrorPage);
  console.waitForSpace();
  // The menu follows whichever screen led here, as the Error entry in kTransitions says, so after
  // a zero in a calculator the user has to choose it again there.
  return ScreenId::Menu;
}

}  // namespace meridante
