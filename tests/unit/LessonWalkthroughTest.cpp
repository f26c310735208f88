// The whole lesson by keys, from the title to the exit, on the headless console: every
// screen is reached by its key and shows the page that it should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlatform.h"
#include "PageListing.h"
#include "console/ProgramExit.h"
#include "screens/Navigator.h"

namespace meridante::testing {
namespace {

// Each page is known by one of its rows.
struct PageMark {
  const char* name;
  int row;
  const char* text;
};

constexpr PageMark kMarks[] = {
    {"maker", 10, "▓▓▓▓ tm"},
    {"title", 21, "*** VERSÃO FREEWARE ***"},
    {"menu", 4, "MERIDANTE"},
    {"intro", 4, "INTRODUÇÃO AO PROGRAMA"},
    {"dc1", 21, "TENSÃO CONTINUA CONSTANTE"},
    {"dc2", 18, "f = ───    ou    T = ───"},
    {"ac1", 14, "v(t) = Vmax.sen(wt+Θ)"},
    {"ac2", 17, "Vef = ────"},
    {"frequency", 4, "CALCULO DE FRQUENCIA"},
    {"period", 4, "CALCULO DE PERIODO"},
    {"error", 4, "ERRO!"},
    {"sine", 23, "Numero de ciclos (0 para sair): "},
    {"credits", 4, "CREDITOS DO PROGRAMA"},
    {"notice", 4, "REGISTRO DO PROGRAMA"},
};

std::string pageShown(const ScreenState& screen) {
  for (const PageMark& mark : kMarks) {
    if (rowTextOf(screen, mark.row).find(mark.text) != std::string::npos) return mark.name;
  }
  return {};
}

TEST(LessonWalkthrough, EveryScreenFromTheTitleToTheExitByKeys) {
  ConsoleFixture fix;
  std::vector<std::string> pages;
  fix.fake.display.onPresent = [&](int) {
    const std::string page = pageShown(fix.fake.display.last);
    if (!page.empty() && (pages.empty() || pages.back() != page)) pages.push_back(page);
  };
  fix.fake.keyboard.type(
      " "            // title
      "ip"           // introduction, back to the menu
      "ic e4\rp"     // introduction, direct voltage, period of 4 Hz, menu
      "C F0\r "      // direct voltage, frequency of a zero period, error page, menu
      "c P"          // direct voltage, menu
      "ia p"         // introduction, alternating voltage, menu
      "A g0\r"       // alternating voltage, sine plot, which 0 leaves for the menu
      "G3\r0\r"      // sine plot of three cycles, then the menu
      "g100000\r "   // sine plot of too many cycles, error page, menu
      "d"            // shell escape
      "t o "         // credits, notice
      "s");          // exit
  Navigator navigator{fix.console};
  try {
    navigator.run();
    FAIL() << "the navigator returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kExitNormal);
  }
  const std::vector<std::string> expected = {
      "maker", "title",                          //
      "menu", "intro",                           //
      "menu", "intro", "dc1", "dc2", "period",   //
      "menu", "dc1", "dc2", "frequency", "error",  //
      "menu", "dc1", "dc2",                      //
      "menu", "intro", "ac1", "ac2",             //
      "menu", "ac1", "ac2", "sine",              //
      "menu", "sine",                            //
      "menu", "sine", "error",                   //
      "menu", "credits", "menu", "notice",       //
      "menu",
  };

  EXPECT_EQ(pages, expected);
  EXPECT_TRUE(fix.fake.keyboard.keys.empty());
  EXPECT_EQ(fix.fake.interpreter.calls, (std::vector<std::string>{"cls", "", "cls"}));
}

}  // namespace
}  // namespace meridante::testing
