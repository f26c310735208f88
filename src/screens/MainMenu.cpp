// The main menu page.
#include <array>

#include "console/TextConsole.h"
#include "pages/Choice.h"
#include "pages/Page.h"
#include "screens/Screens.h"

namespace meridante {

namespace {

// Draws the menu and returns the state that the user picks. Unlike the other fixed pages, this one
// is no Page: its frame, title and items all stand in kMenuRows, which runMainMenu draws directly
// before it leaves the choice to chooseAndClear. kLead is the left part of the three items whose
// key letter comes first, and it fills 23 columns, so that the letter lands in column 24.
constexpr std::string_view kLead = "  │▓▓▓▓▓▓▓▓▓▓▓│        "_cp;

// Each item is split around its key letter, and the pieces must still add up to 80 columns: for
// the introduction 23 + 1 + 56. No two items mark the same letter; S belongs to SAIR, for example,
// and the shell marks D. The rows only show the letters and bind no key. A changed text must also
// be changed in the tests' MenuListing.h.
constexpr std::array<Row, 23> kMenuRows = {
    row(Run{kBody, "  ┌──────────────────────────────────────────────────────────────────────────┐  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓┌──────────────────────────────────────────────────┐▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓│                    MERIDANTE                     │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓├──────────────────────────────────────────────────┤▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓│                  MENU PRINCIPAL:                 │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓│                                                  │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, kLead}, Run{kKeyLetter, "I"}, Run{kBody, "NTRODUÇÃO                                │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓│        TENSÃO "_cp}, Run{kKeyLetter, "C"}, Run{kBody, "ONTINUA VARIAVEL                  │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓│        TENSÃO "_cp}, Run{kKeyLetter, "A"}, Run{kBody, "LTERNADA                          │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓│        CALCULO DE "_cp}, Run{kKeyLetter, "F"}, Run{kBody, "REQUENCIA                     │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓│        CALCULO DE "_cp}, Run{kKeyLetter, "P"}, Run{kBody, "ERIODO                        │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, kLead}, Run{kKeyLetter, "G"}, Run{kBody, "RAFICO DE UMA SENOIDE                    │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓│        SHELL PARA O "_cp}, Run{kKeyLetter, "D"}, Run{kBody, "OS                          │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓│        CREDI"_cp}, Run{kKeyLetter, "T"}, Run{kBody, "OS DO PROGRAMA                      │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓│        REGISTR"_cp}, Run{kKeyLetter, "O"}, Run{kBody, " DO PROGRAMA                      │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, kLead}, Run{kKeyLetter, "S"}, Run{kBody, "AIR DO PROGRAMA                          │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓└──────────────────────────────────────────────────┘▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{kBody, "  └──────────────────────────────────────────────────────────────────────────┘  "_cp}),
    row(Run{kBody, kBlankRow}),
    row(Run{kBody, kBlankRow}),
    row(Run{kBody, kBlankRow}),
};

// The page fills rows 1-23 without scrolling.
static_assert(everyRowIsFullWidth(kMenuRows));

}  // namespace

ScreenId runMainMenu(TextConsole& console) {
  console.clearScreen();
  console.setColor(foregroundOf(kBody), kPageBackground);
  drawRows(console, kMenuRows);
  // The state passed in says whose keys count; the state returned is the one the navigator runs
  // next.
  return chooseAndClear(console, ScreenId::Menu);
}

}  // namespace meridante
