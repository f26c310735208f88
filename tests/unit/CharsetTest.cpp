// The character sets: the locale's codeset, every glyph as one byte of Latin-1 or ASCII, messages.
#include <gtest/gtest.h>

#include <string>

#include "console/CodePage860.h"
#include "console/terminal/Charset.h"

namespace meridante {
namespace {

// Checks how the locale picks a character set and how glyphs and messages are reduced to it. A
// codeset name is cut out of a locale name and mapped to a Charset. With that set, narrowGlyph
// turns a cell's glyph into one byte plus flags for the DEC set and reverse video, while
// encodeText turns a whole UTF-8 string into plain bytes with no flags. The tests share no state.
TEST(Charset, TheLocalesCodesetNamesTheSet) {
  const std::pair<std::string_view, Charset> cases[] = {
      {"UTF-8", Charset::Utf8},
      {"utf8", Charset::Utf8},
      {"ISO-8859-1", Charset::Latin1},
      {"iso88591", Charset::Latin1},
      {"ISO-8859-15", Charset::Latin1},
      {"ISO_8859-1", Charset::Latin1},
      // The C and POSIX locales, and none at all.
      {"ANSI_X3.4-1968", Charset::Utf8},
      {"", Charset::Utf8},
      // Sets whose letters the lesson cannot count on.
      {"KOI8-R", Charset::Ascii},
      {"ISO-8859-2", Charset::Ascii},
      {"EUC-JP", Charset::Ascii},
  };
  for (const auto& [codeset, charset] : cases) EXPECT_EQ(charsetOfCodeset(codeset), charset) << codeset;

  // The codeset is what stands between the dot and an @ modifier: pt_PT.ISO-8859-15@euro gives
  // ISO-8859-15. Without a dot the result is empty, which the table above maps to Utf8.
  const std::pair<std::string_view, std::string_view> names[] = {
      {"pt_BR.ISO-8859-1", "ISO-8859-1"},
      {"pt_PT.ISO-8859-15@euro", "ISO-8859-15"},
      {"C.UTF-8", "UTF-8"},
      {"pt_BR", ""},
      {"C", ""},
  };
  for (const auto& [name, codeset] : names) EXPECT_EQ(codesetOfLocaleName(name), codeset) << name;
}

// Whatever a cell holds, it is one byte: a glyph without a form would show as "?", and a byte of
// 0x80-0x9F would be a C1 control.
TEST(Charset, EveryGlyphOfTheCodePageIsOneByteOfEachSet) {
  for (int b = 0; b < 256; ++b) {
    const char32_t glyph = kCodePage860[static_cast<std::size_t>(b)];
    // A question mark is its own form, so the check for a missing form below would fail on it.
    if (glyph == U' ' || glyph == U'?') continue;
    const NarrowGlyph latin1 = narrowGlyph(glyph, Charset::Latin1);
    const NarrowGlyph ascii = narrowGlyph(glyph, Charset::Ascii);
    const auto latin1Byte = static_cast<unsigned char>(latin1.byte);
    EXPECT_NE(latin1.byte, '?') << "byte " << b;
    EXPECT_TRUE(ascii.byte != '?' || glyph == U'¿') << "byte " << b;
    // Unicode's code points in these two ranges equal the Latin-1 bytes, so the cast keeps the
    // value: U+00C3 becomes byte 0xC3 with no flag set.
    if ((glyph >= 0x20 && glyph < 0x7F) || (glyph >= 0xA0 && glyph <= 0xFF)) {
      EXPECT_EQ(latin1, (NarrowGlyph{static_cast<char>(glyph)})) << "byte " << b << ": ISO 8859-1 has it";
    }
    EXPECT_TRUE(latin1Byte < 0x80 || latin1Byte >= 0xA0) << "byte " << b;
    EXPECT_TRUE(!latin1.decGraphics || decGraphicsChanges(latin1.byte)) << "byte " << b;
    EXPECT_LT(static_cast<unsigned char>(ascii.byte), 0x80) << "byte " << b;
    EXPECT_FALSE(ascii.decGraphics) << "byte " << b;
  }
}

TEST(Charset, TheLessonsFramesShadesAndSymbolsTakeTheirForms) {
  const NarrowGlyph reversedSpace{' ', false, true};
  struct Case {
    char32_t glyph;
    NarrowGlyph latin1;
    NarrowGlyph ascii;
  };
  // The DEC set has no double line, so ═ shares q with ─ there, while ASCII tells them apart as =
  // and -. U+2800 has a form in neither set and falls back to a question mark.
  const Case cases[] = {
      {U'┌', {'l', true}, {'+'}}, {U'─', {'q', true}, {'-'}}, {U'│', {'x', true}, {'|'}},
      {U'├', {'t', true}, {'+'}}, {U'┘', {'j', true}, {'+'}}, {U'═', {'q', true}, {'='}},
      {U'▒', {'a', true}, {':'}}, {U'▓', {'a', true}, {'#'}}, {U'█', reversedSpace, reversedSpace},
      {U'π', {'{', true}, {'p'}}, {U'⌂', {'^'}, {'^'}},       {U'Θ', {'\xD8'}, {'O'}},
      {U'√', {'v'}, {'v'}},       {U'ç', {'\xE7'}, {'c'}},    {U'Ã', {'\xC3'}, {'A'}},
      {U'ü', {'\xFC'}, {'u'}},    {U'\u2800', {'?'}, {'?'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(narrowGlyph(c.glyph, Charset::Latin1), c.latin1) << static_cast<unsigned>(c.glyph);
    EXPECT_EQ(narrowGlyph(c.glyph, Charset::Ascii), c.ascii) << static_cast<unsigned>(c.glyph);
  }
}

TEST(Charset, TextIsOneByteACharacterAndNeverUsesTheDecSet) {
  EXPECT_EQ(encodeText("Lição: 80 × 24 ─ √2\n", Charset::Utf8), "Lição: 80 × 24 ─ √2\n");
  EXPECT_EQ(encodeText("Lição: 80 × 24 ─ √2\n", Charset::Latin1), "Li\xE7\xE3o: 80 \xD7 24 - v2\n");
  EXPECT_EQ(encodeText("Lição: 80 × 24 ─ √2\n", Charset::Ascii), "Licao: 80 x 24 - v2\n");
  // 0xC3 needs a continuation byte, so it becomes one question mark and the parenthesis survives;
  // the sequence cut short at the end gives one question mark for its two bytes.
  EXPECT_EQ(encodeText("a\xC3(b\xE2\x94", Charset::Latin1), "a?(b?") << "malformed UTF-8";
}

}  // namespace
}  // namespace meridante
