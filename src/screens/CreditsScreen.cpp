// The credits page: who wrote the program, how to reach the author, and the maker.
#include "screens/CreditsScreen.h"

#include <array>

#include "console/TextConsole.h"
#include "pages/Page.h"

namespace meridante {

namespace {

constexpr std::array<Row, 12> kCreditsRows = {
    row(Run{7, "     Este programa foi escrito por "}, Run{15, "Rodrigo Teixeira"}, Run{7, ", em junho de 1997,"}),
    row(Run{7, "   para o ensino de eletricidade básica. Envie suas perguntas, sugestões"_cp}),
    row(Run{7, "   e avisos de problemas para o endereço "_cp}, Run{15, "rteixeira@example.com"}, Run{7, ""}),
    row(Run{7, "     A "}, Run{15, "VORTAMIR SOFTWARES"}, Run{7, " é uma pequena empresa brasileira dedicada ao"_cp}),
    row(Run{7, "   desenvolvimento de programas educativos, que tornam o estudo da"}),
    row(Run{7, "   eletricidade e de outras ciências exatas mais agradável para estudan-"_cp}),
    row(Run{7, "   tes e professores."}),
    row(Run{7, "     O nome VORTAMIR SOFTWARES vem de vórtice, o giro que não para, como"_cp}),
    row(Run{7, "   a curiosidade de quem aprende."}),
    row(),
    row(),
    row(Run{7, "                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>"}),
};

constexpr Page kCreditsPage{
    "  │▓▓▓▓▓▓▓▓▓▓▓│               CREDITOS DO PROGRAMA               │▓▓▓▓▓▓▓▓▓▓▓│  "_cp,
    kCreditsRows,
};

}  // namespace

ScreenId CreditsScreen::run() {
  drawPage(console_, kCreditsPage);
  console_.waitForSpace();
  return ScreenId::Menu;
}

}  // namespace meridante
