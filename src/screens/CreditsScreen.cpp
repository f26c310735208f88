// The credits page: who wrote the program, how to reach the author, and the maker.
#include <array>

#include "console/TextConsole.h"
#include "pages/Page.h"
#include "screens/Screens.h"

namespace meridante {

namespace {

// Below the eight header rows these fill rows 9 to 20, with the prompt on row 20. The empty
// body-color run after the address makes drawRows restore color 7 before that row's newline. The
// array size is fixed: a dropped row would leave a default Row at the end, which prints as a blank
// line, while an extra one would not compile.
constexpr std::array<Row, 12> kCreditsRows = {
    row(Run{kBody, "     Este programa foi escrito por "}, Run{kName, "Rodrigo Teixeira"}, Run{kBody, ", em junho de 1997,"}),
    row(Run{kBody, "   para o ensino de eletricidade básica. Envie suas perguntas, sugestões"_cp}),
    row(Run{kBody, "   e avisos de problemas para o endereço "_cp}, Run{kName, "rteixeira@example.com"}, Run{kBody, ""}),
    row(Run{kBody, "     A "}, Run{kName, "VORTAMIR SOFTWARES"}, Run{kBody, " é uma pequena empresa brasileira dedicada ao"_cp}),
    row(Run{kBody, "   desenvolvimento de programas educativos, que tornam o estudo da"}),
    row(Run{kBody, "   eletricidade e de outras ciências exatas mais agradável para estudan-"_cp}),
    row(Run{kBody, "   tes e professores."}),
    row(Run{kBody, "     O nome VORTAMIR SOFTWARES vem de vórtice, o giro que não para, como"_cp}),
    row(Run{kBody, "   a curiosidade de quem aprende."}),
    row(),
    row(),
    row(Run{kBody, "                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>"}),
};

constexpr Page kCreditsPage{
    "  │▓▓▓▓▓▓▓▓▓▓▓│               CREDITOS DO PROGRAMA               │▓▓▓▓▓▓▓▓▓▓▓│  "_cp,
    kCreditsRows,
};

}  // namespace

ScreenId runCreditsScreen(TextConsole& console) {
  drawPage(console, kCreditsPage);
  console.waitForSpace();
  // Fixed here rather than looked up, so it must agree with the Credits entry in kTransitions.
  return ScreenId::Menu;
}

}  // namespace meridante
