// The pages read and left with the space bar for the menu: the error page, the credits, the notice.
#include <array>

#include "console/TextConsole.h"
#include "pages/Page.h"
#include "screens/Screens.h"

namespace meridante {

namespace {

// The one error page, which names both of its causes, whichever led to it.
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

// The title row is 80 columns wide, with 50 between the inner bars. ERRO! takes 5 of them, with 22
// spaces before it and 23 after, because 45 does not halve; a longer title must give up as many
// spaces.
constexpr Page kErrorPage{
    "  │▓▓▓▓▓▓▓▓▓▓▓│                      ERRO!                       │▓▓▓▓▓▓▓▓▓▓▓│  "_cp,
    kErrorRows,
};

// Who wrote the program, how to reach the author, and the maker.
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

// The prompt is the twelfth row of this body, against the fifteenth on the error page, so the
// space bar message stands at a different height from page to page.
constexpr Page kCreditsPage{
    "  │▓▓▓▓▓▓▓▓▓▓▓│               CREDITOS DO PROGRAMA               │▓▓▓▓▓▓▓▓▓▓▓│  "_cp,
    kCreditsRows,
};

// Three lines of text, ten blank rows and the prompt: 3 + 10 + 1 = 14, the size given in the type.
// A line added to the text should take the place of one row(), or the prompt moves down and the
// size must grow.
constexpr std::array<Row, 14> kNoticeRows = {
    row(Run{kBody, "     Este programa é Freeware, não tem limite de uso e nem necessidade"_cp}),
    row(Run{kBody, "   de registro. Pode ser distribuido livremente e usado por qualquer "}),
    row(Run{kBody, "   pessoa. So é vetado qualquer alteração no conteudo deste software."_cp}),
    row(), row(), row(), row(), row(), row(), row(), row(), row(), row(),
    row(Run{kBody, "                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>"}),
};

constexpr Page kNoticePage{
    "  │▓▓▓▓▓▓▓▓▓▓▓│               REGISTRO DO PROGRAMA               │▓▓▓▓▓▓▓▓▓▓▓│  "_cp,
    kNoticeRows,
};

// The path shared by the three screens below: the page stays up until showUntilSpace returns, and
// only then does the navigator get its next state. The menu is fixed here, so a page that leads
// elsewhere needs a function of its own.
ScreenId showThenMenu(TextConsole& console, const Page& page) {
  showUntilSpace(console, page);
  return ScreenId::Menu;
}

}  // namespace

// Each of these three binds one page, because the screen table holds plain functions that take the
// console alone. The navigator sets text mode before it calls this one, so the error page does not
// set it itself.
ScreenId runErrorScreen(TextConsole& console) { return showThenMenu(console, kErrorPage); }
ScreenId runCreditsScreen(TextConsole& console) { return showThenMenu(console, kCreditsPage); }
ScreenId runFreewareNotice(TextConsole& console) { return showThenMenu(console, kNoticePage); }

}  // namespace meridante
