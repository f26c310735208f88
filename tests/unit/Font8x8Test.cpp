// Tests of the 8 x 8 font: every drawn glyph is there, distinct and in its place in the cell.
#include "console/Font8x8.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "console/CodePage860.h"

namespace meridante {
namespace {

using Bitmap = std::array<std::uint8_t, 8>;

constexpr Bitmap kPlaceholder = {0x00, 0x7C, 0x44, 0x44, 0x44, 0x44, 0x7C, 0x00};

// The letters with accents and the line, block and symbol glyphs that the program's pages
// print; each needs a drawn glyph, not the placeholder.
constexpr std::string_view kUsedAboveAscii = "ÇüéãçêÃõáíó▒▓│┤┐└├─┼┘┌█πΘ√"_cp;

bool isBlank(const Bitmap& b) {
  for (std::uint8_t row : b) {
    if (row != 0) return false;
  }
  return true;
}

TEST(Font8x8Test, PrintableAsciiGlyphsAreDrawnDistinctAndKeepAGapToTheRight) {
  std::map<Bitmap, int> seen;
  for (int byte = 0x21; byte <= 0x7E; ++byte) {
    SCOPED_TRACE(std::string(1, static_cast<char>(byte)));
    const Bitmap& glyph = glyphBitmap(static_cast<std::uint8_t>(byte));
    EXPECT_FALSE(isBlank(glyph));
    EXPECT_NE(glyph, kPlaceholder);
    const auto [it, inserted] = seen.emplace(glyph, byte);
    EXPECT_TRUE(inserted) << "same glyph as " << static_cast<char>(it->second);
    for (std::uint8_t row : glyph) EXPECT_EQ(row & 0x01, 0);
  }
}

TEST(Font8x8Test, BlanksAndPlaceholders) {
  for (int byte : {0x00, 0x20, 0xFF}) EXPECT_TRUE(isBlank(glyphBitmap(static_cast<std::uint8_t>(byte)))) << byte;
  // Bytes that no page prints and that have no drawn glyph.
  for (int byte : {0x01, 0x1F, 0x9E, 0xAB, 0xE0, 0xFE}) {
    EXPECT_EQ(glyphBitmap(static_cast<std::uint8_t>(byte)), kPlaceholder) << byte;
  }
}

TEST(Font8x8Test, TheBytesAboveAsciiThatThePagesUseAreDrawn) {
  std::map<Bitmap, std::uint8_t> seen;
  for (char c : kUsedAboveAscii) {
    const auto byte = static_cast<std::uint8_t>(c);
    SCOPED_TRACE(static_cast<int>(byte));
    const Bitmap& glyph = glyphBitmap(byte);
    EXPECT_NE(glyph, kPlaceholder);
    EXPECT_FALSE(isBlank(glyph));
    EXPECT_TRUE(seen.emplace(glyph, byte).second);
  }
  EXPECT_NE(glyphBitmap(0x7F), kPlaceholder);
}

TEST(Font8x8Test, AccentedLettersDifferFromTheirBaseLetters) {
  const std::pair<std::string_view, char> pairs[] = {
      {"á"_cp, 'a'}, {"ã"_cp, 'a'}, {"é"_cp, 'e'}, {"ê"_cp, 'e'}, {"í"_cp, 'i'}, {"ó"_cp, 'o'},
      {"õ"_cp, 'o'}, {"ç"_cp, 'c'}, {"ü"_cp, 'u'}, {"Ç"_cp, 'C'}, {"Ã"_cp, 'A'},
  };
  for (const auto& [accented, base] : pairs) {
    EXPECT_NE(glyphBitmap(static_cast<std::uint8_t>(accented[0])), glyphBitmap(static_cast<std::uint8_t>(base)))
        << base;
  }
  // Acute and grave, the same letter with different accents, stay apart.
  EXPECT_NE(glyphBitmap(static_cast<std::uint8_t>("á"_cp[0])), glyphBitmap(static_cast<std::uint8_t>("à"_cp[0])));
}

TEST(Font8x8Test, LineGlyphsReachTheCellEdgesSoThatTheyJoin) {
  const Bitmap& horizontal = glyphBitmap(static_cast<std::uint8_t>("─"_cp[0]));
  const Bitmap& vertical = glyphBitmap(static_cast<std::uint8_t>("│"_cp[0]));
  EXPECT_EQ(horizontal[3], 0xFF);
  for (std::uint8_t row : vertical) EXPECT_EQ(row, 0x10);
  const Bitmap& cross = glyphBitmap(static_cast<std::uint8_t>("┼"_cp[0]));
  EXPECT_EQ(cross[3], 0xFF);
  EXPECT_EQ(cross[0], 0x10);
  EXPECT_EQ(cross[7], 0x10);
  // Double lines continue into each other: ═ meets ╬ on the same rows, ║ on the same columns.
  const Bitmap& doubleHorizontal = glyphBitmap(static_cast<std::uint8_t>("═"_cp[0]));
  const Bitmap& doubleCross = glyphBitmap(static_cast<std::uint8_t>("╬"_cp[0]));
  const Bitmap& doubleVertical = glyphBitmap(static_cast<std::uint8_t>("║"_cp[0]));
  EXPECT_EQ(doubleHorizontal[2] & 0x01, doubleCross[2] & 0x01);
  EXPECT_EQ(doubleHorizontal[4] & 0x80, doubleCross[4] & 0x80);
  EXPECT_EQ(doubleVertical[0], doubleCross[0]);
  EXPECT_EQ(doubleVertical[7], doubleCross[7]);
  for (std::uint8_t row : glyphBitmap(static_cast<std::uint8_t>("█"_cp[0]))) EXPECT_EQ(row, 0xFF);
}

}  // namespace
}  // namespace meridante
