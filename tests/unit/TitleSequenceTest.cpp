// The title sequence: both banners cell by cell, the block letters by their geometry, the
// two-second pause by the clock and the keys typed during it.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "FakePlatform.h"
#include "PageListing.h"
#include "screens/Screens.h"

namespace meridante::testing {
namespace {

constexpr std::uint8_t kFullBlock = 0xDB;
constexpr std::uint8_t kDarkShade = 0xB2;
const std::string kSpaces80(80, ' ');

// The clock as hours, minutes, seconds and hundredths, in hundredths of the day.
constexpr int at(int hour, int minute, int second, int hundredths) {
  return ((hour * 60 + minute) * 60 + second) * 100 + hundredths;
}

// A band of block letters: five rows of glyphs and spaces.
struct Band {
  std::vector<std::string> rows;  // glyph bytes, one per column
  int row1;                       // the screen row of the band's top row
};

Band bandOf(const ScreenState& screen, int firstRow) {
  Band band{{}, firstRow};
  for (int row = firstRow; row < firstRow + 5; ++row) {
    std::string r;
    for (int column = 1; column <= kColumns; ++column) r += static_cast<char>(screen.cell(row, column).glyph);
    band.rows.push_back(r);
  }
  return band;
}

struct Letter {
  int first;  // columns, from 1
  int last;
};

// Letters are separated by the columns that are blank in all five rows.
std::vector<Letter> lettersOf(const Band& band) {
  std::vector<Letter> letters;
  const int width = static_cast<int>(band.rows[0].size());
  for (int column = 1; column <= width; ++column) {
    bool inked = false;
    for (const std::string& r : band.rows) inked = inked || r[column - 1] != ' ';
    if (!inked) continue;
    if (!letters.empty() && letters.back().last == column - 1) {
      letters.back().last = column;
    } else {
      letters.push_back({column, column});
    }
  }
  return letters;
}

// Only the band's glyph and spaces; every stroke at least two columns wide; every letter
// inked in each of its five rows.
void expectSolidLettersOf(const Band& band, std::uint8_t glyph) {
  for (std::size_t i = 0; i < band.rows.size(); ++i) {
    const std::string& r = band.rows[i];
    SCOPED_TRACE("screen row " + std::to_string(band.row1 + static_cast<int>(i)));
    std::size_t run = 0;
    for (std::size_t column = 0; column <= r.size(); ++column) {
      const bool inked = column < r.size() && r[column] != ' ';
      if (inked) {
        EXPECT_EQ(static_cast<std::uint8_t>(r[column]), glyph) << "column " << column + 1;
        ++run;
      } else {
        if (run == 1) ADD_FAILURE() << "a stroke one column wide ends at column " << column;
        run = 0;
      }
    }
  }
  for (const Letter& letter : lettersOf(band)) {
    for (const std::string& r : band.rows) {
      EXPECT_NE(
          r.substr(static_cast<std::size_t>(letter.first - 1), static_cast<std::size_t>(letter.last - letter.first + 1))
              .find_first_not_of(' '),
          std::string::npos)
          << "the letter at columns " << letter.first << "-" << letter.last << " is not five rows high";
    }
  }
}

std::vector<ListedRow> blankRows(char base, std::initializer_list<int> rows) {
  std::vector<ListedRow> out;
  for (const int r : rows) out.push_back({r, kSpaces80, "", base});
  return out;
}

// Rows 2-6 are the maker's name, whose letters are checked by their geometry; the listing
// takes their glyphs from the screen and checks their colors.
Listing makerBanner(const ScreenState& screen) {
  Listing listing{'.', 'B', blankRows('B', {1, 7, 8, 9, 15, 16, 17, 23})};
  for (int row = 2; row <= 6; ++row) listing.rows.push_back({row, rowTextOf(screen, row)});
  const std::vector<ListedRow> fixed = {
      {10, "         ▓▓▓▓ ▓▓▓▓▓ ▓▓▓▓ ▓▓▓▓▓▓ ▓    ▓    ▓ ▓▓▓▓▓▓ ▓▓▓▓▓  ▓▓▓▓ ▓▓▓▓ tm          "},
      {11, "         ▓▓   ▓▓ ▓▓ ▓▓     ▓▓   ▓▓  ▓▓▓  ▓▓ ▓▓  ▓▓ ▓▓  ▓▓ ▓▓   ▓▓               "},
      {12, "         ▓▓▓▓ ▓▓ ▓▓ ▓▓▓▓   ▓▓   ▓▓  ▓ ▓  ▓▓ ▓▓▓▓▓▓ ▓▓▓▓▓  ▓▓▓▓ ▓▓▓▓             "},
      {13, "           ▓▓ ▓▓ ▓▓ ▓▓     ▓▓    ▓ ▓   ▓ ▓  ▓▓  ▓▓ ▓▓  ▓▓ ▓▓     ▓▓             "},
      {14, "         ▓▓▓▓ ▓▓▓▓▓ ▓▓     ▓▓    ▓▓▓   ▓▓▓  ▓▓  ▓▓ ▓▓  ▓▓ ▓▓▓▓ ▓▓▓▓             "},
      {18, "          ▒▒▒▒▒▒ ▒▒▒▒▒ ▒▒▒▒▒  ▒▒▒▒ ▒▒▒▒ ▒▒▒▒ ▒▒▒▒ ▒▒ ▒▒▒▒▒▒ ▒▒▒▒▒▒              "},
      {19, "          ▒▒  ▒▒ ▒▒  ▒ ▒▒  ▒▒ ▒▒   ▒▒   ▒▒   ▒▒ ▒ ▒▒   ▒▒   ▒▒  ▒▒              "},
      {20, "          ▒▒▒▒▒▒ ▒▒▒▒▒ ▒▒▒▒▒  ▒▒▒▒ ▒▒▒▒ ▒▒▒▒ ▒▒ ▒ ▒▒   ▒▒   ▒▒▒▒▒▒              "},
      {21, "          ▒▒  ▒▒ ▒▒    ▒▒  ▒▒ ▒▒     ▒▒ ▒▒   ▒▒ ▒ ▒▒   ▒▒   ▒▒  ▒▒              "},
      {22, "          ▒▒  ▒▒ ▒▒    ▒▒  ▒▒ ▒▒▒▒ ▒▒▒▒ ▒▒▒▒ ▒▒ ▒▒▒▒   ▒▒   ▒▒  ▒▒              "},
  };
  listing.rows.insert(listing.rows.end(), fixed.begin(), fixed.end());
  return listing;
}

// Rows 2-18 are the title's bands, checked by their geometry; the listing takes each band
// row's glyphs from the screen up to its last glyph, so that a trailing space printed in
// light grey shows against the light cyan of the clear.
Listing titleBanner(const ScreenState& screen) {
  Listing listing{'B', '7', {}};
  for (const int top : {2, 8, 14}) {
    for (int row = top; row < top + 5; ++row) {
      std::string text = trimmedRowTextOf(screen, row);
      if (row == 18) {
        const std::size_t lastGlyph = text.rfind("▓");
        text.erase(lastGlyph == std::string::npos ? 0 : lastGlyph + std::string("▓").size());
        listing.rows.push_back({row, text + "  v1.0", std::string(utf8Length(text), ' ') + "FFFFFF"});
      } else {
        listing.rows.push_back({row, text});
      }
    }
  }
  const std::vector<ListedRow> fixed = {
      {20, "     ┌──┐  ┌──┐  ┌──┐                                     ┌──┐  ┌──┐  ┌──┐  "},
      {21, "   ──┘  └──┘  └──┘  └──     *** VERSÃO FREEWARE ***     ──┘  └──┘  └──┘  └──",
           "                       aaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
      {23, "                    <<< PRESSIONE ESPACO PARA CONTINUAR >>>", "", 'B'},
  };
  listing.rows.insert(listing.rows.end(), fixed.begin(), fixed.end());
  return listing;
}

// A title sequence on a fresh console (start-up colors, light grey on black), with a
// copy of the screen as it stood at the first clock reading of the pause.
struct TitleFixture {
  ConsoleFixture fix;
  std::optional<ScreenState> duringPause;

  explicit TitleFixture(int startHundredths = at(12, 0, 0, 0)) {
    fix.fake.clock.hundredths = startHundredths;
    fix.fake.clock.onRead = [this](int reads) {
      if (reads == 1) duringPause = fix.console.screen();
      if (reads > 100000) throw std::runtime_error("the pause never ends");
    };
  }
};

TEST(TitleSequence, TheMakersBannerFillsRows1To23InLightCyanOnBlueAndSpellsTheMakerInEightLetters) {
  TitleFixture t;
  t.fix.fake.keyboard.type(" ");
  EXPECT_EQ(runTitleSequence(t.fix.console), ScreenId::Menu);
  ASSERT_TRUE(t.duringPause.has_value());
  const ScreenState& screen = *t.duringPause;
  expectScreenShows(screen, makerBanner(screen));
  EXPECT_EQ(screen.cursorRow, 24);
  EXPECT_EQ(screen.cursorColumn, 1);

  const Band name = bandOf(screen, 2);
  expectSolidLettersOf(name, kFullBlock);
  const std::vector<Letter> letters = lettersOf(name);
  ASSERT_EQ(letters.size(), 8u);
  EXPECT_EQ(letters.front().first, 5);
  EXPECT_LE(letters.back().last, 75);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const int width = letters[i].last - letters[i].first + 1;
    EXPECT_GE(width, 3) << "letter " << i + 1;
    EXPECT_LE(width, 10) << "letter " << i + 1;
    if (i > 0) {
      EXPECT_EQ(letters[i].first - letters[i - 1].last - 1, 2) << "gap before letter " << i + 1;
    }
  }
}

TEST(TitleSequence, TheTitleBannerSpellsTheTitleInThreeCentredBandsAndIgnoresKeysButTheSpace) {
  TitleFixture t;
  pressKeysNoPageAccepts(t.fix.fake.keyboard);
  t.fix.fake.keyboard.type("Ssi");
  EXPECT_THROW(runTitleSequence(t.fix.console), KeysExhausted);
  const ScreenState& screen = t.fix.console.screen();
  expectScreenShows(screen, titleBanner(screen));
  EXPECT_EQ(screen.cursorRow, 24);
  EXPECT_EQ(screen.cursorColumn, 1);

  std::size_t letterCount = 0;
  for (const int top : {2, 8, 14}) {
    SCOPED_TRACE("band from row " + std::to_string(top));
    Band band = bandOf(screen, top);
    if (top == 14) {
      // The version tag that follows the last band row is no part of the letters.
      std::string& last = band.rows[4];
      last.replace(last.find_last_not_of(' ') + 1 - 6, 6, 6, ' ');
    }
    expectSolidLettersOf(band, kDarkShade);
    const std::vector<Letter> letters = lettersOf(band);
    ASSERT_FALSE(letters.empty());
    letterCount += letters.size();
    EXPECT_GE(letters.front().first, 6);
    EXPECT_LE(letters.back().last, 71);
    const double centre = (letters.front().first + letters.back().last) / 2.0;
    EXPECT_GE(centre, 37.0);
    EXPECT_LE(centre, 39.0);
  }
  EXPECT_EQ(letterCount, 9u) << "M E R I D A N T E";
}

TEST(TitleSequence, ThePauseLastsTwoSecondsByTheClockAcrossMidnightToo) {
  // 201 readings a hundredth apart: the first, and the one two seconds later that ends it.
  // At 23:59:59.99 the readings are single precision (86399.9921875), and so is the
  // reading after midnight plus a day: 1.99 + 86400 gives exactly two seconds more.
  for (const int start : {at(12, 0, 0, 0), at(0, 0, 0, 0), at(23, 59, 59, 0), at(23, 59, 59, 99), at(23, 59, 58, 50)}) {
    SCOPED_TRACE(start);
    TitleFixture t{start};
    t.fix.fake.keyboard.type(" ");
    EXPECT_EQ(runTitleSequence(t.fix.console), ScreenId::Menu);
    EXPECT_EQ(t.fix.fake.clock.reads, 201);
  }
}

TEST(TitleSequence, KeysTypedDuringThePauseWaitAndASpaceAmongThemEndsTheTitleScreenAtOnce) {
  TitleFixture t;
  ScriptedKeyboard& keyboard = t.fix.fake.keyboard;
  std::size_t typed = 0;
  bool bannerStayed = true;
  t.fix.fake.clock.onRead = [&](int reads) {
    if (reads == 1) t.duringPause = t.fix.console.screen();
    bannerStayed = bannerStayed && keyboard.keys.size() == typed &&
                   t.fix.console.screen().cells == t.duringPause->cells;
    if (reads == 50) keyboard.type("S\rx");
    if (reads == 100) keyboard.type(" ");
    if (reads == 150) keyboard.type("i");
    typed = keyboard.keys.size();
  };
  EXPECT_EQ(runTitleSequence(t.fix.console), ScreenId::Menu);
  EXPECT_TRUE(bannerStayed) << "the keyboard was read or the screen changed during the pause";
  expectScreenShows(t.fix.console.screen(), titleBanner(t.fix.console.screen()));
  ASSERT_EQ(keyboard.keys.size(), 1u) << "the keys before the space are taken, the key after it waits";
  EXPECT_EQ(keyboard.keys.front().code, 'i');
}

}  // namespace
}  // namespace meridante::testing
