// The main menu: its page cell by cell, its keys and where they lead.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "ScreenTestSupport.h"
#include "screens/MainMenu.h"

namespace meridante {
namespace {

using testing::ConsoleFixture;
using testing::ScreenListing;

const ScreenListing kMenu = {
    .rows =
        {
            "  ┌──────────────────────────────────────────────────────────────────────────┐  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓┌──────────────────────────────────────────────────┐▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│                    MERIDANTE                     │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓├──────────────────────────────────────────────────┤▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│                  MENU PRINCIPAL:                 │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│                                                  │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│        INTRODUÇÃO                                │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│        TENSÃO CONTINUA VARIAVEL                  │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│        TENSÃO ALTERNADA                          │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│        CALCULO DE FREQUENCIA                     │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│        CALCULO DE PERIODO                        │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│        GRAFICO DE UMA SENOIDE                    │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│        SHELL PARA O DOS                          │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│        CREDITOS DO PROGRAMA                      │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│        REGISTRO DO PROGRAMA                      │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓│        SAIR DO PROGRAMA                          │▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓└──────────────────────────────────────────────────┘▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  ",
            "  └──────────────────────────────────────────────────────────────────────────┘  ",
        },
    .colours = {},
};

// The key letter of each item row 8-17 is white (F) at its column; the rest is 7 on 1.
ScreenListing menuListing(char belowRow23) {
  ScreenListing listing = kMenu;
  const int keyColumns[] = {24, 31, 31, 35, 35, 24, 37, 29, 31, 24};
  listing.colours.assign(25, std::string(80, '7'));
  for (int i = 0; i < 10; ++i) listing.colours[static_cast<std::size_t>(7 + i)][static_cast<std::size_t>(keyColumns[i] - 1)] = 'F';
  listing.colours[23] = std::string(80, belowRow23);
  listing.colours[24] = std::string(80, belowRow23);
  return listing;
}

class MainMenuTest : public ::testing::Test, public ConsoleFixture {};

TEST_F(MainMenuTest, PageMatchesItsListingCellByCell) {
  console.setColor(7, 1);
  fake.keyboard.type("i");
  MainMenu(console).run();
  // What the display was shown while the menu waited for its key.
  ConsoleFixture shown;
  const_cast<ScreenState&>(shown.console.screen()) = fake.display.last;
  testing::expectScreen(shown, menuListing('7'));
  EXPECT_EQ(fake.display.last.cursorRow, 24);
  EXPECT_EQ(fake.display.last.cursorColumn, 1);
}

TEST_F(MainMenuTest, FirstClearAfterTheGraphicsModeLeavesRows24And25Black) {
  fake.keyboard.type("s");
  MainMenu(console).run();  // start-up colours 7 on 0 are current
  ConsoleFixture shown;
  const_cast<ScreenState&>(shown.console.screen()) = fake.display.last;
  testing::expectScreen(shown, menuListing('.'));
}

TEST_F(MainMenuTest, EachKeyLeadsToItsScreenInEitherCaseAndClears) {
  const std::pair<char, ScreenId> keys[] = {
      {'I', ScreenId::Intro},      {'C', ScreenId::DcTheory}, {'A', ScreenId::AcTheory},
      {'F', ScreenId::FrequencyCalc}, {'P', ScreenId::PeriodCalc}, {'G', ScreenId::SinePlot},
      {'D', ScreenId::Shell},      {'T', ScreenId::Credits},  {'O', ScreenId::Notice},
      {'S', ScreenId::Exit},
  };
  for (const auto& [key, next] : keys) {
    for (const char typed : {key, static_cast<char>(key - 'A' + 'a')}) {
      ConsoleFixture f;
      f.fake.keyboard.type(std::string(1, typed));
      EXPECT_EQ(MainMenu(f.console).run(), next) << typed;
      for (int row = 1; row <= 25; ++row) EXPECT_EQ(f.rowText(row), std::string(80, ' ')) << typed;
      EXPECT_EQ(f.rowAttrs(1), std::string(80, '7'));
    }
  }
}

TEST_F(MainMenuTest, OtherKeysLeaveThePageUnchanged) {
  fake.keyboard.type("\r\x1b 9xzç");
  fake.keyboard.press(KeyEvent::extended(scan::kDown));
  fake.keyboard.press(KeyEvent::extended(scan::kF1));
  try {
    MainMenu(console).run();
    FAIL();
  } catch (const testing::KeysExhausted&) {
  }
  ConsoleFixture shown;
  const_cast<ScreenState&>(shown.console.screen()) = console.screen();
  testing::expectScreen(shown, menuListing('.'));
  EXPECT_EQ(fake.display.beeps, 0);
}

}  // namespace
}  // namespace meridante
