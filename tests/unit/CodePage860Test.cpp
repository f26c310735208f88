// The code page table: every byte has a distinct glyph, and page texts convert exactly.
#include <gtest/gtest.h>

#include <set>

#include "console/CodePage860.h"

namespace meridante {
namespace {

// Checks that the table from byte to glyph can be reversed and that the _cp literal turns page
// text into the bytes of the code page.
TEST(CodePage860, EveryByteFrom0x01To0xFEHasItsOwnGlyphAndRoundTrips) {
  std::set<char32_t> seen;
  for (int b = 0x01; b <= 0xFE; ++b) {
    const char32_t glyph = kCodePage860[static_cast<std::size_t>(b)];
    // insert reports false when an earlier byte already has this glyph; codePage860Byte could then
    // return just one of the two bytes.
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << b;
    if (b != 0x20) {
      EXPECT_GE(glyph, 0x21u) << "byte " << b << " would reach the terminal as a control code";
    }
    EXPECT_EQ(codePage860Byte(glyph), b);
  }
}

TEST(CodePage860, PageTextsConvertToTheBytesOfTheCodePage) {
  constexpr std::string_view text = "Ç ü é ã ç ê Ã õ á í ó ▒ ▓ │ ┤ ┐ └ ├ ─ ┼ ┘ ┌ █ π Θ √ ⌂"_cp;
  const std::string expected =
      "\x80 \x81 \x82 \x84 \x87 \x88 \x8E \x94 \xA0 \xA1 \xA2 \xB1 \xB2 \xB3 \xB4 \xBF \xC0 \xC3 \xC4 \xC5 \xD9 \xDA "
      "\xDB \xE3 \xE9 \xFB \x7F";
  EXPECT_EQ(std::string(text), expected);
}

}  // namespace
}  // namespace meridante
