// Expected pages written as listings of numbered rows (each row's text as UTF-8 and a map
// of its colors aligned under it, blinking colors included) and their comparison with
// every cell of a screen, live or copied at a wait.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "FakePlatform.h"
#include "console/CodePage860.h"
#include "console/ScreenState.h"
#include "console/Utf8.h"

namespace meridante::testing {

inline std::size_t utf8Length(std::string_view s) { return utf8CharacterCount(s); }

struct ListedRow {
  int row;
  std::string text;  // UTF-8, from column 1; the cells after it are blank in the clear's color
  // Aligned with the text: a letter gives that column's color, a space (or the end of
  // the map) the row's base color.
  std::string colors = {};
  char base = 0;  // 0: the listing's body color
};

struct Listing {
  char clear;  // the color of the cells that no row paints
  char body;
  std::vector<ListedRow> rows;
};

// Byte 0x00 shows as a blank like the space; it is written out so that it cannot pass for one.
inline std::string rowTextOf(const ScreenState& screen, int row) {
  std::string out;
  for (int column = 1; column <= kColumns; ++column) {
    const std::uint8_t glyph = screen.cell(row, column).glyph;
    if (glyph == 0) {
      out += "\\x00";
    } else {
      ConsoleFixture::appendUtf8(out, kCodePage860[glyph]);
    }
  }
  return out;
}

inline std::string rowColorsOf(const ScreenState& screen, int row) {
  std::string out;
  for (int column = 1; column <= kColumns; ++column) out += ConsoleFixture::colorLetter(screen.cell(row, column).attr);
  return out;
}

// The text of a row up to its last non-blank cell.
inline std::string trimmedRowTextOf(const ScreenState& screen, int row) {
  std::string text = rowTextOf(screen, row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Every one of the 25 x 80 cells: glyph and attribute.
inline void expectScreenShows(const ScreenState& screen, const Listing& listing) {
  for (int row = 1; row <= kRows; ++row) {
    std::string text;
    std::string colors(kColumns, listing.clear);
    for (const ListedRow& r : listing.rows) {
      if (r.row != row) continue;
      const std::size_t length = utf8Length(r.text);
      ASSERT_LE(length, static_cast<std::size_t>(kColumns)) << "listing row " << row;
      ASSERT_LE(r.colors.size(), length) << "listing row " << row;
      text = r.text;
      for (std::size_t i = 0; i < length; ++i) {
        const char c = i < r.colors.size() ? r.colors[i] : ' ';
        colors[i] = c != ' ' ? c : (r.base != 0 ? r.base : listing.body);
      }
      text.append(kColumns - length, ' ');
    }
    if (text.empty()) text.assign(kColumns, ' ');
    EXPECT_EQ(rowTextOf(screen, row), text) << "text of row " << row;
    EXPECT_EQ(rowColorsOf(screen, row), colors) << "colors of row " << row;
  }
}

// The seven rows of the header frame around a page's title row.
inline std::vector<ListedRow> headerRows(std::string_view titleRow) {
  return {
      {1, "  ┌──────────────────────────────────────────────────────────────────────────┐  "},
      {2, "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  "},
      {3, "  │▓▓▓▓▓▓▓▓▓▓▓┌──────────────────────────────────────────────────┐▓▓▓▓▓▓▓▓▓▓▓│  "},
      {4, std::string(titleRow)},
      {5, "  │▓▓▓▓▓▓▓▓▓▓▓└──────────────────────────────────────────────────┘▓▓▓▓▓▓▓▓▓▓▓│  "},
      {6, "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  "},
      {7, "  └──────────────────────────────────────────────────────────────────────────┘  "},
  };
}

// A page with the header frame, light grey on blue, the body rows after the frame, its
// first clear in `clear`'s color. By default that is light grey on black, the start-up
// colors, so that every printed cell shows against it, trailing spaces and the blanks of
// 80-column rows included.
inline Listing framedPage(std::string_view titleRow, std::vector<ListedRow> body, char clear = '.') {
  Listing listing{clear, '7', headerRows(titleRow)};
  for (ListedRow& r : body) listing.rows.push_back(std::move(r));
  return listing;
}

// Light grey on the background, set now and again at every wait, so that a page drawn after
// a wait on another one makes its first clear in these colors too.
inline void firstClearsIn(ConsoleFixture& fix, int background) {
  fix.console.setColor(7, background);
  fix.fake.display.onPresent = [&fix, background](int) { fix.console.setColor(7, background); };
}

// What a choice page leaves: the whole screen cleared in light grey on blue, cursor home.
inline void expectClearedBlue(const TextConsole& console) {
  expectScreenShows(console.screen(), Listing{'7', '7', {}});
  EXPECT_EQ(console.cursorRow(), 1);
  EXPECT_EQ(console.cursorColumn(), 1);
}

// Extended keys and control keys that no page accepts.
inline void pressKeysNoPageAccepts(ScriptedKeyboard& keyboard) {
  keyboard.type("\r\x1b" "19x!");
  keyboard.press(KeyEvent::extended(scan::kDown));
  keyboard.press(KeyEvent::extended(scan::kF1));
  keyboard.press(KeyEvent::ctrlBreak());
  keyboard.type("\x87");  // ç
}

}  // namespace meridante::testing
