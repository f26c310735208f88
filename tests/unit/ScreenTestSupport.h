// Helpers for screen tests: run a screen on the fake platform and compare whole screens
// with listings written as UTF-8 rows and colour maps.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlatform.h"

namespace meridante::testing {

// Expected rows 1..n as UTF-8 text (shorter rows are padded with spaces) and, per row,
// a colour map in ConsoleFixture::rowAttrs notation (shorter maps are padded with
// `fill`, the colour of the rest of the row).
struct ScreenListing {
  std::vector<std::string> rows;
  std::vector<std::string> colours;
  char fill = '7';
};

inline std::size_t utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (const unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

inline void expectScreen(const ConsoleFixture& f, const ScreenListing& listing) {
  for (int row = 1; row <= kRows; ++row) {
    const std::size_t i = static_cast<std::size_t>(row - 1);
    std::string text = i < listing.rows.size() ? listing.rows[i] : std::string();
    const std::size_t length = utf8Length(text);
    ASSERT_LE(length, 80u) << "row " << row << " of the listing";
    text += std::string(80 - length, ' ');
    EXPECT_EQ(f.rowText(row), text) << "row " << row;
    std::string colours = i < listing.colours.size() ? listing.colours[i] : std::string();
    colours += std::string(80 - colours.size(), listing.fill);
    EXPECT_EQ(f.rowAttrs(row), colours) << "colours of row " << row;
  }
}

}  // namespace meridante::testing
