// The freeware notice page.
#include <array>

#include "console/TextConsole.h"
#include "pages/Page.h"
#include "screens/Screens.h"

namespace meridante {

namespace {

// Draws the freeware notice, holds it until the space bar and names the menu as the next state.
// The three text rows, ten blank ones and the prompt make the body of kNoticePage, which
// runFreewareNotice hands to drawPage.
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

}  // namespace

ScreenId runFreewareNotice(TextConsole& console) {
  drawPage(console, kNoticePage);
  // Without this wait the notice would vanish at once, since runMainMenu starts by clearing the
  // screen.
  console.waitForSpace();
  return ScreenId::Menu;
}

}  // namespace meridante
