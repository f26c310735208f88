// The main menu: its page cell by cell, its keys and where they lead.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "MenuListing.h"
#include "PageListing.h"
#include "screens/MainMenu.h"

namespace meridante {
namespace {

using testing::ConsoleFixture;
using testing::Listing;


// The 23 rows all 7 on 1, the key letter of each item white (F) at its column; rows 24-25
// in the color of the first clear.
Listing menuListing(char belowRow23) {
  Listing listing{belowRow23, '7', {}};
  for (std::size_t i = 0; i < fixtures::kMenuRows.size(); ++i) {
    listing.rows.push_back({static_cast<int>(i) + 1, std::string(fixtures::kMenuRows[i])});
  }
  for (const fixtures::KeyLetter key : fixtures::kMenuKeyLetters) {
    listing.rows[static_cast<std::size_t>(key.row - 1)].colors = std::string(static_cast<std::size_t>(key.column - 1), ' ') + 'F';
  }
  return listing;
}

class MainMenuTest : public ::testing::Test, public ConsoleFixture {};

TEST_F(MainMenuTest, PageMatchesItsListingCellByCell) {
  console.setColor(7, 1);
  fake.keyboard.type("i");
  MainMenu(console).run();
  // What the display was shown while the menu waited for its key.
  testing::expectScreenShows(fake.display.last, menuListing('7'));
  EXPECT_EQ(fake.display.last.cursorRow, 24);
  EXPECT_EQ(fake.display.last.cursorColumn, 1);
}

TEST_F(MainMenuTest, FirstClearAfterTheGraphicsModeLeavesRows24And25Black) {
  fake.keyboard.type("s");
  MainMenu(console).run();  // start-up colors 7 on 0 are current
  testing::expectScreenShows(fake.display.last, menuListing('.'));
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
  testing::expectScreenShows(console.screen(), menuListing('.'));
  EXPECT_EQ(fake.display.beeps, 0);
}

}  // namespace
}  // namespace meridante
