// The table of every glyph beyond ASCII that the screen can show, in ISO 8859-1 with the DEC set and in ASCII.
#include <algorithm>
#include <array>

#include "console/terminal/Charset.h"

namespace meridante {

namespace {

// Turns one character into the single byte, with its set and reverse flags, that stands for it
// outside UTF-8. Each table row pairs a code point with finished Latin1 and Ascii forms, built at
// compile time by small helpers, so that narrowGlyph() needs only a binary search and a choice of
// column. Compile-time checks hold the table to the order the search relies on and to the byte
// ranges of the sets, so a row that breaks them stops the build.
struct GlyphForms {
  // The search key, which should appear in one row only: the sort check lets equal neighbors pass,
  // and the search would then find just the first of them.
  char32_t glyph;
  // May carry either flag: decGraphics for lines and shades, reverse for the full block.
  NarrowGlyph latin1;
  // Never carries decGraphics, which is checked below, but may carry reverse, as the full block
  // does.
  NarrowGlyph ascii;
};

// With neither flag set, the byte belongs to the terminal's own set and the cell keeps its normal
// video.
constexpr NarrowGlyph plain(char byte) { return NarrowGlyph{byte, false, false}; }
// The byte is an ordinary ASCII one that shows as a graphic only in the DEC set: "q" is a
// horizontal line there and a plain letter otherwise.
constexpr NarrowGlyph dec(char byte) { return NarrowGlyph{byte, true, false}; }
// The flag asks for the cell's colors to be swapped, so a space becomes a solid block and "o" a
// light-on-dark figure turned round.
constexpr NarrowGlyph reversed(char byte) { return NarrowGlyph{byte, false, true}; }

// A letter of ISO 8859-1: in Latin1 its own byte, in ASCII its stand-in.
constexpr GlyphForms latin(char32_t glyph, char ascii) {
  // Code points U+00A0 to U+00FF equal their ISO 8859-1 bytes, so the cast keeps the value: É,
  // U+00C9, becomes 0xC9. A higher code point would lose its upper bits, which is why Θ is written
  // out with its byte 0xD8 instead of using this helper.
  return GlyphForms{glyph, plain(static_cast<char>(glyph)), plain(ascii)};
}
// The same stand-in in both sets.
constexpr GlyphForms both(char32_t glyph, NarrowGlyph form) { return GlyphForms{glyph, form, form}; }
// The byte also serves as the ASCII form, so it must be below 0x80 or the check after the table
// fails.
constexpr GlyphForms both(char32_t glyph, char byte) { return both(glyph, plain(byte)); }
// A line, shade or symbol of the DEC set in Latin1, and its ASCII stand-in.
constexpr GlyphForms graphic(char32_t glyph, char decByte, char ascii) {
  // The DEC byte comes before the ASCII one; both are plain chars, so swapped arguments would
  // still compile wherever both happen to meet the checks.
  return GlyphForms{glyph, dec(decByte), plain(ascii)};
}

// DEC special graphics: the checkerboard, the lines by their corners and tees, π, ≤, ≥, the
// diamond and the horizontal scan lines 1, 3, 7 and 9 (5 is the line "q" itself).
constexpr char kDecDiamond = '`';
// Half blocks and all three shades share this byte, so ░ and ▓ look alike in Latin1 and differ
// only in ASCII, as "." and "#".
constexpr char kDecCheckerboard = 'a';
// Corners are named by their place in a frame: the lower right one is ┘, with arms to the left and
// upwards.
constexpr char kDecLowerRight = 'j';
constexpr char kDecUpperRight = 'k';
constexpr char kDecUpperLeft = 'l';
constexpr char kDecLowerLeft = 'm';
constexpr char kDecCross = 'n';
// The scan lines carry the short strokes that characterCells() draws at different heights: ⎺ near
// the top of a cell goes out as this byte, ⎽ at the foot as "s".
constexpr char kDecScanLine1 = 'o';
constexpr char kDecScanLine3 = 'p';
constexpr char kDecHorizontal = 'q';
constexpr char kDecScanLine7 = 'r';
constexpr char kDecScanLine9 = 's';
// Tees are named by the side of the frame they sit on, not by where the arm points: the left tee
// is ├, with its arm to the right, and the bottom tee is ┴, with its arm upwards.
constexpr char kDecLeftTee = 't';
constexpr char kDecRightTee = 'u';
constexpr char kDecBottomTee = 'v';
constexpr char kDecTopTee = 'w';
constexpr char kDecVertical = 'x';
constexpr char kDecLessEqual = 'y';
constexpr char kDecGreaterEqual = 'z';
constexpr char kDecPi = '{';

// In code point order, for the binary search.
// clang-format off
constexpr GlyphForms kGlyphs[] = {
    // ISO 8859-1 from 0xA0 on.
    latin(U'\u00A0', ' '), latin(U'¡', '!'), latin(U'¢', 'c'), latin(U'£', 'L'), latin(U'¤', 'o'),
    latin(U'¥', 'Y'), latin(U'¦', '|'), latin(U'§', 'S'), latin(U'¨', '"'), latin(U'©', 'C'),
    latin(U'ª', 'a'), latin(U'«', '<'), latin(U'¬', '-'), latin(U'\u00AD', '-'), latin(U'®', 'R'),
    latin(U'¯', '-'), latin(U'°', 'o'), latin(U'±', '+'), latin(U'²', '2'), latin(U'³', '3'),
    latin(U'´', '\''), latin(U'µ', 'u'), latin(U'¶', 'P'), latin(U'·', '.'), latin(U'¸', ','),
    latin(U'¹', '1'), latin(U'º', 'o'), latin(U'»', '>'), latin(U'¼', '%'), latin(U'½', '%'),
    latin(U'¾', '%'), latin(U'¿', '?'),
    latin(U'À', 'A'), latin(U'Á', 'A'), latin(U'Â', 'A'), latin(U'Ã', 'A'), latin(U'Ä', 'A'),
    latin(U'Å', 'A'), latin(U'Æ', 'A'), latin(U'Ç', 'C'), latin(U'È', 'E'), latin(U'É', 'E'),
    latin(U'Ê', 'E'), latin(U'Ë', 'E'), latin(U'Ì', 'I'), latin(U'Í', 'I'), latin(U'Î', 'I'),
    latin(U'Ï', 'I'), latin(U'Ð', 'D'), latin(U'Ñ', 'N'), latin(U'Ò', 'O'), latin(U'Ó', 'O'),
    latin(U'Ô', 'O'), latin(U'Õ', 'O'), latin(U'Ö', 'O'), latin(U'×', 'x'), latin(U'Ø', 'O'),
    latin(U'Ù', 'U'), latin(U'Ú', 'U'), latin(U'Û', 'U'), latin(U'Ü', 'U'), latin(U'Ý', 'Y'),
    latin(U'Þ', 'P'), latin(U'ß', 's'),
    latin(U'à', 'a'), latin(U'á', 'a'), latin(U'â', 'a'), latin(U'ã', 'a'), latin(U'ä', 'a'),
    latin(U'å', 'a'), latin(U'æ', 'a'), latin(U'ç', 'c'), latin(U'è', 'e'), latin(U'é', 'e'),
    latin(U'ê', 'e'), latin(U'ë', 'e'), latin(U'ì', 'i'), latin(U'í', 'i'), latin(U'î', 'i'),
    latin(U'ï', 'i'), latin(U'ð', 'd'), latin(U'ñ', 'n'), latin(U'ò', 'o'), latin(U'ó', 'o'),
    latin(U'ô', 'o'), latin(U'õ', 'o'), latin(U'ö', 'o'), latin(U'÷', '/'), latin(U'ø', 'o'),
    latin(U'ù', 'u'), latin(U'ú', 'u'), latin(U'û', 'u'), latin(U'ü', 'u'), latin(U'ý', 'y'),
    latin(U'þ', 'p'), latin(U'ÿ', 'y'),
    // The Greek letters of code page 860.
    both(U'Γ', 'G'), GlyphForms{U'Θ', plain(static_cast<char>(0xD8)), plain('O')}, both(U'Σ', 'S'),
    both(U'Φ', 'F'), both(U'Ω', 'O'), both(U'α', 'a'), both(U'δ', 'd'), both(U'ε', 'e'),
    graphic(U'π', kDecPi, 'p'), both(U'σ', 's'), both(U'τ', 't'), both(U'φ', 'f'),
    // Punctuation, arrows and mathematical signs.
    GlyphForms{U'•', plain(static_cast<char>(0xB7)), plain('*')}, both(U'‼', '!'), both(U'ⁿ', 'n'),
    both(U'₧', 'P'), both(U'←', '<'), both(U'↑', '^'), both(U'→', '>'), both(U'↓', 'v'), both(U'↔', '-'),
    both(U'↕', '|'), both(U'↨', '|'), GlyphForms{U'∙', plain(static_cast<char>(0xB7)), plain('.')},
    both(U'√', 'v'), both(U'∞', '8'), both(U'∟', 'L'), both(U'∩', 'n'), both(U'≈', '~'), both(U'≡', '='),
    graphic(U'≤', kDecLessEqual, '<'), graphic(U'≥', kDecGreaterEqual, '>'), both(U'⌂', '^'),
    both(U'⌠', '('), both(U'⌡', ')'),
    graphic(U'⎺', kDecScanLine1, '-'), graphic(U'⎻', kDecScanLine3, '-'), graphic(U'⎼', kDecScanLine7, '-'),
    graphic(U'⎽', kDecScanLine9, '_'),
    // Lines: the double ones as single lines in the DEC set, as "=" in ASCII where they run across.
    graphic(U'─', kDecHorizontal, '-'), graphic(U'│', kDecVertical, '|'), graphic(U'┌', kDecUpperLeft, '+'),
    graphic(U'┐', kDecUpperRight, '+'), graphic(U'└', kDecLowerLeft, '+'), graphic(U'┘', kDecLowerRight, '+'),
    graphic(U'├', kDecLeftTee, '+'), graphic(U'┤', kDecRightTee, '+'), graphic(U'┬', kDecTopTee, '+'),
    graphic(U'┴', kDecBottomTee, '+'), graphic(U'┼', kDecCross, '+'),
    graphic(U'═', kDecHorizontal, '='), graphic(U'║', kDecVertical, '|'), graphic(U'╒', kDecUpperLeft, '+'),
    graphic(U'╓', kDecUpperLeft, '+'), graphic(U'╔', kDecUpperLeft, '+'), graphic(U'╕', kDecUpperRight, '+'),
    graphic(U'╖', kDecUpperRight, '+'), graphic(U'╗', kDecUpperRight, '+'), graphic(U'╘', kDecLowerLeft, '+'),
    graphic(U'╙', kDecLowerLeft, '+'), graphic(U'╚', kDecLowerLeft, '+'), graphic(U'╛', kDecLowerRight, '+'),
    graphic(U'╜', kDecLowerRight, '+'), graphic(U'╝', kDecLowerRight, '+'), graphic(U'╞', kDecLeftTee, '+'),
    graphic(U'╟', kDecLeftTee, '+'), graphic(U'╠', kDecLeftTee, '+'), graphic(U'╡', kDecRightTee, '+'),
    graphic(U'╢', kDecRightTee, '+'), graphic(U'╣', kDecRightTee, '+'), graphic(U'╤', kDecTopTee, '+'),
    graphic(U'╥', kDecTopTee, '+'), graphic(U'╦', kDecTopTee, '+'), graphic(U'╧', kDecBottomTee, '+'),
    graphic(U'╨', kDecBottomTee, '+'), graphic(U'╩', kDecBottomTee, '+'), graphic(U'╪', kDecCross, '+'),
    graphic(U'╫', kDecCross, '+'), graphic(U'╬', kDecCross, '+'),
    // Blocks and shades: the full block as a reversed space, the others as the checkerboard.
    graphic(U'▀', kDecCheckerboard, ':'), graphic(U'▄', kDecCheckerboard, ':'), both(U'█', reversed(' ')),
    graphic(U'▌', kDecCheckerboard, ':'), graphic(U'▐', kDecCheckerboard, ':'), graphic(U'░', kDecCheckerboard, '.'),
    graphic(U'▒', kDecCheckerboard, ':'), graphic(U'▓', kDecCheckerboard, '#'),
    // Shapes and pictures.
    graphic(U'■', kDecDiamond, '#'), both(U'▬', '-'), both(U'▲', '^'), both(U'►', '>'), both(U'▼', 'v'),
    both(U'◄', '<'), graphic(U'◆', kDecDiamond, '*'), both(U'○', 'o'), both(U'◘', reversed('o')),
    both(U'◙', reversed('O')), both(U'☺', 'o'), both(U'☻', 'o'), both(U'☼', '*'), both(U'♀', '*'),
    both(U'♂', '*'), both(U'♠', '*'), both(U'♣', '*'), both(U'♥', '*'),
    graphic(U'♦', kDecDiamond, '*'), both(U'♪', '*'), both(U'♫', '*'),
};
// clang-format on

static_assert(std::is_sorted(std::begin(kGlyphs), std::end(kGlyphs),
                             [](const GlyphForms& a, const GlyphForms& b) { return a.glyph < b.glyph; }),
              "the glyph table is searched by code point");
// encodeText() relies on the second condition: when a Latin1 form needs the terminal, it takes the
// Ascii form and writes the byte without looking at the flags again.
static_assert(std::all_of(std::begin(kGlyphs), std::end(kGlyphs),
                          [](const GlyphForms& g) {
                            return (!g.latin1.decGraphics || decGraphicsChanges(g.latin1.byte)) &&
                                   !g.ascii.decGraphics && static_cast<unsigned char>(g.ascii.byte) < 0x80;
                          }),
              "DEC bytes lie where the set differs from ASCII, and the ASCII forms are ASCII");

// Still one byte, so an unknown character keeps its cell and the columns after it do not shift.
constexpr NarrowGlyph kUnknown = plain('?');

}  // namespace

NarrowGlyph narrowGlyph(char32_t c, Charset charset) {
  // Printable ASCII is the same in both sets and has no rows in the table. The bounds leave out
  // control characters and 0x7F, which go on to the search, match nothing and become "?" instead
  // of reaching the terminal as controls.
  if (c >= 0x20 && c < 0x7F) return plain(static_cast<char>(c));
  // Finds the first row whose code point is not below c, which is either c's own row or the place
  // where it would stand.
  const auto found = std::lower_bound(std::begin(kGlyphs), std::end(kGlyphs), c,
                                      [](const GlyphForms& g, char32_t value) { return g.glyph < value; });
  // The end test must come first, since the end cannot be dereferenced. The second test catches
  // gaps: U+0100 lands on the row of Γ, U+0393, and so gives "?".
  if (found == std::end(kGlyphs) || found->glyph != c) return kUnknown;
  // For ╔ this gives "l" in the DEC set for Latin1, and a plain "+" otherwise.
  return charset == Charset::Latin1 ? found->latin1 : found->ascii;
}

}  // namespace meridante
