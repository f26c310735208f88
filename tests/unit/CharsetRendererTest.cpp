// The renderer on terminals that are not UTF-8: read back through a Latin-1 libvterm with the DEC
// set, and compared cell for cell with what the same frames show on a UTF-8 terminal.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CellLook.h"
#include "EmulatedTerminal.h"
#include "console/CodePage860.h"
#include "console/Utf8.h"
#include "console/terminal/Charset.h"
#include "console/terminal/PictureLayers.h"
#include "console/terminal/Renderer.h"
#include "console/terminal/SizeNotice.h"
#include "console/terminal/TerminalDriver.h"

namespace meridante {
namespace {

using test::decGraphicsGlyph;
using test::holdsUtf8Sequence;

constexpr std::uint8_t kBlueClear = 0x17;
constexpr std::array kAllModes = {ColorMode::Mono, ColorMode::Ansi16, ColorMode::Ansi256, ColorMode::TrueColor};

// Rows of UTF-8 text from row 1, in one attribute, on a blue screen.
TerminalFrame frameOf(std::initializer_list<std::string_view> rows, std::uint8_t attr = 0x17) {
  TerminalFrame frame;
  frame.fill(TerminalCell{U' ', kBlueClear});
  std::size_t row = 0;
  for (std::string_view text : rows) {
    std::size_t cell = row++ * kColumns;
    for (std::size_t i = 0; i < text.size();) frame[cell++] = TerminalCell{*decodeUtf8(text, i), attr};
  }
  return frame;
}

Renderer rendererFor(Charset charset, ColorMode mode = ColorMode::Ansi16) {
  Renderer renderer(mode);
  renderer.setCharset(charset);
  return renderer;
}

// Latin-1: the letters as their bytes, the lines through the DEC set; ASCII: "+", "-" and "|"
// frames and letters without accents. Both: the full block a reversed space, G0 ASCII afterwards.
TEST(CharsetRenderer, LettersLinesShadesAndSymbolsShowAsEachTerminalCanShowThem) {
  const TerminalFrame frame = frameOf({
      "┌──────────────┐ ▒▓█ π≤≥ Θ √2 ⌂ _{|}~`",
      "│ INTRODUÇÃO   ├─┤ ação freqüência",
      "└──────────────┘",
  });
  struct Case {
    Charset charset;
    std::array<std::string_view, 3> rows;
  };
  const Case cases[] = {
      // This libvterm shows the DEC set's ≤ and ≥ as their slanted forms.
      {Charset::Latin1,
       {"┌──────────────┐ ▒▒  π⩽⩾ Ø v2 ^ _{|}~`", "│ INTRODUÇÃO   ├─┤ ação freqüência", "└──────────────┘"}},
      {Charset::Ascii,
       {"+--------------+ :#  p<> O v2 ^ _{|}~`", "| INTRODUCAO   +-+ acao frequencia", "+--------------+"}},
  };
  const std::size_t utf8Size = Renderer(ColorMode::Ansi16).render(frame, {}, kBlueClear, kColumns, kRows).size();
  for (const Case& c : cases) {
    EmulatedTerminal terminal(kRows, kColumns, true);
    const std::string bytes = rendererFor(c.charset).render(frame, {}, kBlueClear, kColumns, kRows);
    terminal.write(bytes);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(terminal.rowText(row, kColumns), c.rows[row - 1]);
    // The full block: a space in reverse video, light grey on blue turned around; nothing else.
    for (int column = 1; column <= kColumns; ++column) {
      EXPECT_EQ(terminal.cell(1, column).attrs.reverse != 0, column == 20) << "column " << column;
    }
    if (c.charset == Charset::Ascii) {
      EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }));
    }
    EXPECT_FALSE(holdsUtf8Sequence(bytes));
    // A line costs one byte and a change of set three: no more than the same frame in UTF-8.
    EXPECT_LE(bytes.size(), utf8Size);
    // G0 is ASCII again after the frame: a "q" written now is a letter.
    terminal.write("\x1b[5;1Hq");
    EXPECT_EQ(terminal.glyph(5, 1), U'q');
  }
}

// Two blocks with letters between them turned blank, which are erased in between: the second
// block is reversed again after the erase's colors.
TEST(CharsetRenderer, AFullBlockAfterAnEraseIsReversedAgain) {
  EmulatedTerminal terminal(kRows, kColumns, true);
  Renderer renderer = rendererFor(Charset::Latin1);
  terminal.write(renderer.render(frameOf({"aaaaaaaaaaaaaa"}), {}, kBlueClear, kColumns, kRows));
  terminal.write(renderer.render(frameOf({"█            █"}), {}, kBlueClear, kColumns, kRows));
  for (int column = 1; column <= 14; ++column) {
    EXPECT_EQ(terminal.cell(1, column).attrs.reverse != 0, column == 1 || column == 14) << "column " << column;
  }
}

// Random pages and random changes between frames, with whole-screen clears now and then: every
// cell of the Latin-1 or ASCII terminal shows the glyph's form in the colors, blink and bold that
// the UTF-8 terminal shows the glyph in, reversed where the form is.
TEST(CharsetRenderer, EveryFrameAfterAnyChangesShowsAsOnAUtf8TerminalInEveryColorMode) {
  const std::array<std::uint8_t, 6> attrs = {0x17, 0x1F, 0x1B, 0x1C, 0x9A, 0x07};
  for (const Charset charset : {Charset::Latin1, Charset::Ascii}) {
    for (const ColorMode mode : kAllModes) {
      std::mt19937 random(7);
      auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
      Renderer narrow = rendererFor(charset, mode);
      Renderer utf8(mode);
      EmulatedTerminal narrowTerminal(kRows, kColumns, true);
      EmulatedTerminal utf8Terminal(kRows, kColumns);
      TerminalFrame frame;
      frame.fill(TerminalCell{U' ', kBlueClear});
      for (int round = 0; round < 12; ++round) {
        const bool cleared = round % 4 == 3;
        if (cleared) frame.fill(TerminalCell{U' ', kBlueClear});
        for (int change = 0; change < (round == 0 ? 900 : 60); ++change) {
          // Runs of one glyph and attribute, as pages are made of; half of them of the glyphs
          // that change the set or the reverse video, and of blanks.
          constexpr std::u32string_view kTelling = U"█─│┌▒  aç";
          const char32_t glyph = pick(2) == 0 ? kTelling[pick(kTelling.size())] : kCodePage860[pick(256)];
          const TerminalCell cell{glyph, attrs[pick(attrs.size())]};
          const std::size_t at = pick(frame.size());
          for (std::size_t i = at; i < std::min(frame.size(), at + 1 + pick(6)); ++i) frame[i] = cell;
        }
        narrowTerminal.write(narrow.render(frame, {}, kBlueClear, kColumns, kRows, cleared));
        utf8Terminal.write(utf8.render(frame, {}, kBlueClear, kColumns, kRows, cleared));
        int wrong = 0;
        for (int row = 1; row <= kRows; ++row) {
          for (int column = 1; column <= kColumns; ++column) {
            const VTermScreenCell got = narrowTerminal.cell(row, column);
            const VTermScreenCell want = utf8Terminal.cell(row, column);
            const char32_t glyph = utf8Terminal.glyph(row, column);
            const NarrowGlyph form = narrowGlyph(glyph, charset);
            const char32_t shown =
                form.decGraphics ? decGraphicsGlyph(form.byte) : static_cast<unsigned char>(form.byte);
            const bool blank = glyph == U' ';
            const bool same = narrowTerminal.glyph(row, column) == shown &&
                              (got.attrs.reverse != 0) == (form.reverse || want.attrs.reverse != 0) &&
                              got.attrs.blink == want.attrs.blink && (blank || got.attrs.bold == want.attrs.bold) &&
                              vterm_color_is_equal(&got.bg, &want.bg) &&
                              (blank || vterm_color_is_equal(&got.fg, &want.fg));
            if (!same && wrong++ < 3) {
              ADD_FAILURE() << "round " << round << " mode " << static_cast<int>(mode) << " charset "
                            << static_cast<int>(charset) << " (" << row << "," << column << ") U+" << std::hex
                            << static_cast<unsigned>(glyph);
            }
          }
        }
        ASSERT_EQ(wrong, 0);
      }
    }
  }
}

// Whatever a frame cut short by a signal left designated, the end sequence and the hand-over to a
// child program leave G0 as ASCII.
TEST(CharsetRenderer, TheEndAndTheHandOverLeaveTheAsciiSetAfterAFrameCutShort) {
  const TerminalFrame frame = frameOf({"──────── abc"});
  const std::string bytes = rendererFor(Charset::Latin1).render(frame, {}, kBlueClear, kColumns, kRows);
  const std::size_t designation = bytes.find("\x1b(0");
  ASSERT_NE(designation, std::string::npos);
  const std::string cutShort = bytes.substr(0, designation + 4);
  TerminalDriver driver(ColorMode::Ansi16, std::make_unique<BraillePictureLayer>());
  for (const std::string& after : {TerminalDriver::endSequence(), driver.handOver(1, 1)}) {
    EmulatedTerminal terminal(kRows, kColumns, true);
    terminal.write(cutShort + after + "\x1b[9;1Hq");
    EXPECT_EQ(terminal.glyph(9, 1), U'q');
  }
}

TEST(CharsetRenderer, TheSizeNoticeIsInTheTerminalsSet) {
  constexpr int kNarrow = 60;
  constexpr int kShort = 20;
  const TerminalFrame frame = frameOf({"──── ação"});
  EmulatedTerminal latin1(kShort, kNarrow, true);
  latin1.write(rendererFor(Charset::Latin1).render(frame, {}, kBlueClear, kNarrow, kShort));
  const std::vector<std::string> lines = sizeNoticeLines(kNarrow, kShort);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(latin1.rowText(static_cast<int>(i) + 1, kNarrow), lines[i]);

  const std::string ascii = rendererFor(Charset::Ascii).render(frame, {}, kBlueClear, kNarrow, kShort);
  EXPECT_NE(ascii.find("sao necessarias 80 colunas x 24"), std::string::npos) << ascii;
  EXPECT_TRUE(std::all_of(ascii.begin(), ascii.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

}  // namespace
}  // namespace meridante
