// The main menu page.
#include "screens/MainMenu.h"

#include <array>

#include "console/TextConsole.h"
#include "pages/Choice.h"
#include "pages/Page.h"

namespace meridante {

namespace {

constexpr std::string_view kLead = "  │▓▓▓▓▓▓▓▓▓▓▓│        "_cp;
constexpr std::string_view kSide = "│▓▓▓▓▓▓▓▓▓▓▓│  "_cp;

constexpr std::array<Row, 23> kMenuRows = {
    row(Run{7, "  ┌──────────────────────────────────────────────────────────────────────────┐  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓┌──────────────────────────────────────────────────┐▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓│                    MERIDANTE                     │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓├──────────────────────────────────────────────────┤▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓│                  MENU PRINCIPAL:                 │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓│                                                  │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, kLead}, Run{15, "I"}, Run{7, "NTRODUÇÃO                                │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓│        TENSÃO "_cp}, Run{15, "C"}, Run{7, "ONTINUA VARIAVEL                  │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓│        TENSÃO "_cp}, Run{15, "A"}, Run{7, "LTERNADA                          │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓│        CALCULO DE "_cp}, Run{15, "F"}, Run{7, "REQUENCIA                     │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓│        CALCULO DE "_cp}, Run{15, "P"}, Run{7, "ERIODO                        │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, kLead}, Run{15, "G"}, Run{7, "RAFICO DE UMA SENOIDE                    │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓│        SHELL PARA O "_cp}, Run{15, "D"}, Run{7, "OS                          │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓│        CREDI"_cp}, Run{15, "T"}, Run{7, "OS DO PROGRAMA                      │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓│        REGISTR"_cp}, Run{15, "O"}, Run{7, " DO PROGRAMA                      │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, kLead}, Run{15, "S"}, Run{7, "AIR DO PROGRAMA                          │▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓└──────────────────────────────────────────────────┘▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  "_cp}),
    row(Run{7, "  └──────────────────────────────────────────────────────────────────────────┘  "_cp}),
    row(Run{7, kBlankRow}),
    row(Run{7, kBlankRow}),
    row(Run{7, kBlankRow}),
};

// Every menu row is exactly 80 characters, so that the page fills rows 1-23 without scrolling.
constexpr bool everyRowIs80Wide() {
  for (const Row& r : kMenuRows) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < r.count; ++i) width += r.runs[i].text.size();
    if (width != 80) return false;
  }
  return true;
}
static_assert(everyRowIs80Wide());
static_assert(kSide.size() == 15);

}  // namespace

ScreenId MainMenu::run() {
  console_.clearScreen();
  console_.setColor(7, kPageBackground);
  drawRows(console_, kMenuRows);
  return chooseAndClear(console_, ScreenId::Menu);
}

}  // namespace meridante
