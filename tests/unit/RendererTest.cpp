// The renderer's output read back through libvterm cell by cell, and the bytes it costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "CellLook.h"
#include "EmulatedTerminal.h"
#include "InkTerminal.h"
#include "console/CodePage860.h"
#include "console/Utf8.h"
#include "console/terminal/CgaPalette.h"
#include "console/terminal/Renderer.h"
#include "console/terminal/TerminalDriver.h"

namespace meridante {
namespace {

// An attribute byte holds the foreground in its low four bits, the background in the next three
// and blink in the top bit. 0x17 is therefore foreground 7 on background 1, and 0x9A is foreground
// 10 on background 1, blinking.
constexpr std::uint8_t kBlueClear = 0x17;
constexpr std::uint8_t kGreyOnBlack = 0x07;
constexpr std::array kAllModes = {ColorMode::Mono, ColorMode::Ansi16, ColorMode::Ansi256, ColorMode::TrueColor};

// The switch has no default, so a compiler that checks enum switches can point out a mode added
// later. The return after it only serves a value outside the four enumerators.
const char* nameOf(ColorMode mode) {
  switch (mode) {
    case ColorMode::Mono: return "mono";
    case ColorMode::Ansi16: return "16";
    case ColorMode::Ansi256: return "256";
    case ColorMode::TrueColor: return "truecolor";
  }
  return "?";
}

// Rows and columns count from 1, as in the terminal's own sequences: (1,1) is index 0 and (25,80)
// is index 24 * 80 + 79 = 1999. Nothing checks the range, and column 81 of a row lands on column 1
// of the next one.
TerminalCell& at(TerminalFrame& frame, int row, int column) {
  return frame[static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1)];
}

TerminalFrame cleared(std::uint8_t attr) {
  TerminalFrame frame;
  frame.fill(TerminalCell{U' ', attr});
  return frame;
}

// One code page byte fills one cell, so column positions can be counted from the text's
// characters. The loop variable is unsigned because bytes from 0x80 up would otherwise become
// negative indexes where char is signed. Text is not clipped at column 80; the caller has to make
// it fit.
void put(TerminalFrame& frame, int row, int column, std::string_view cp860, std::uint8_t attr) {
  for (unsigned char b : cp860) at(frame, row, column++) = TerminalCell{kCodePage860[b], attr};
}

// A page as the lesson draws them: a framed header, body text in several colors on blue,
// a blinking tag.
TerminalFrame lessonPage() {
  // Other tests lean on this layout. Row 25 stays blank, so a 24-row terminal can show the page
  // from row 1, and the blinking tag on row 23 is the last text drawn, which fixes the pen that
  // the exact byte checks start from.
  TerminalFrame frame = cleared(kBlueClear);
  put(frame, 1, 1, "┌──────────────────────────────────────────────────────────────────────────────┐"_cp, 0x17);
  for (int row = 2; row <= 6; ++row) {
    put(frame, row, 1, "│"_cp, 0x17);
    put(frame, row, 80, "│"_cp, 0x17);
  }
  put(frame, 3, 30, "M E R I D A N T E"_cp, 0x1F);
  put(frame, 5, 20, "Tensão contínua e tensão alternada"_cp, 0x1B);
  put(frame, 7, 1, "└──────────────────────────────────────────────────────────────────────────────┘"_cp, 0x17);
  put(frame, 9, 3, "A tensão elétrica é a diferença de potencial entre dois pontos."_cp, 0x17);
  // These 42 characters, the trailing space included, fill columns 3 to 44, so the formula in its
  // own color starts at column 45. A change to the text must move the next column with it.
  put(frame, 10, 3, "Na tensão contínua a polaridade não muda: "_cp, 0x17);
  put(frame, 10, 45, "V = R · I"_cp, 0x1C);
  put(frame, 12, 3, "Frequência"_cp, 0x13);
  put(frame, 12, 14, "é o número de ciclos por segundo: f = 1 / T"_cp, 0x17);
  put(frame, 20, 5, "I"_cp, 0x1F);
  put(frame, 20, 6, "ntrodução   "_cp, 0x17);
  put(frame, 20, 18, "C"_cp, 0x1F);
  put(frame, 20, 19, "ontínua   "_cp, 0x17);
  put(frame, 20, 29, "A"_cp, 0x1F);
  put(frame, 20, 30, "lternada"_cp, 0x17);
  put(frame, 23, 30, "FREEWARE"_cp, 0x9A);
  return frame;
}

// Every byte of the code page in every attribute, through the text screen's own conversion.
TerminalFrame everyByteAndAttribute() {
  ScreenState screen;
  for (std::size_t i = 0; i < screen.cells.size(); ++i) {
    // The character runs through 0 to 255 in each block of 256 cells, and the attribute shifts by
    // 3 more from one block to the next. Byte 0 thus gets attribute 0 in the first block, 3 in the
    // second and 6 in the third, instead of meeting the same one again.
    screen.cells[i] = Cell{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>((i + i / 256 * 3) % 256)};
  }
  return frameFromCells(screen);
}

using test::colorIs;
using test::mismatch;

// The terminal's rows 1 to `rows` show the frame's rows from `firstRow` on.
::testing::AssertionResult showsFrame(const EmulatedTerminal& terminal, const TerminalFrame& frame, ColorMode mode,
                                      int firstRow = 1, int rows = kRows) {
  std::string faults;
  int count = 0;
  for (int row = firstRow; row < firstRow + rows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const TerminalCell& want =
          frame[static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1)];
      const std::string why = mismatch(terminal.cell(row - firstRow + 1, column), want, mode);
      if (!why.empty() && count++ < 5) {
        faults += " (" + std::to_string(row) + "," + std::to_string(column) + ") attr " + std::to_string(want.attr) +
                  ": " + why + ";";
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells differ in mode " << nameOf(mode) << ":" << faults;
}

::testing::AssertionResult showsCursor(const EmulatedTerminal& terminal, const CursorView& cursor) {
  if (cursor.shape == CursorShape::Hidden) {
    if (terminal.cursorVisible()) return ::testing::AssertionFailure() << "cursor visible";
    return ::testing::AssertionSuccess();
  }
  const int wantShape =
      cursor.shape == CursorShape::Block ? VTERM_PROP_CURSORSHAPE_BLOCK : VTERM_PROP_CURSORSHAPE_UNDERLINE;
  const int column = std::min(cursor.column, kColumns);
  if (!terminal.cursorVisible() || terminal.cursorShape() != wantShape || terminal.cursorBlinks() ||
      terminal.cursorRow() != cursor.row || terminal.cursorColumn() != column) {
    return ::testing::AssertionFailure() << "cursor at (" << terminal.cursorRow() << "," << terminal.cursorColumn()
                                         << ") visible " << terminal.cursorVisible() << " shape "
                                         << terminal.cursorShape() << " blinking " << terminal.cursorBlinks()
                                         << ", wanted (" << cursor.row << "," << column << ") shape " << wantShape;
  }
  return ::testing::AssertionSuccess();
}

TEST(Renderer, ShowsEveryByteInEveryAttributeInEveryColorMode) {
  const TerminalFrame frame = everyByteAndAttribute();
  for (ColorMode mode : kAllModes) {
    EmulatedTerminal terminal(kRows, kColumns);
    Renderer renderer(mode);
    terminal.write(TerminalDriver::startSequence());
    // The order of the sizes differs here: render() takes columns before rows, while
    // EmulatedTerminal's constructor, its resize() and its cell() take rows first.
    terminal.write(renderer.render(frame, {}, kGreyOnBlack, kColumns, kRows));
    EXPECT_TRUE(showsFrame(terminal, frame, mode));
    // The frame includes the cell at (25,80). If writing it wrapped and scrolled the terminal, row
    // 1 would be lost, so the scroll count is checked besides the cells.
    EXPECT_EQ(terminal.scrolledLines(), 0);
  }
}

TEST(Renderer, NeverSendsAControlCharacterAsACellsContent) {
  TerminalFrame frame = cleared(kGreyOnBlack);
  const std::vector<char32_t> unsafe = {0x00, 0x07, 0x08, 0x0A, 0x0D,   0x1B,    0x7F,
                                        0x85, 0x9B, 0x9C, 0xA0, 0xD800, 0x110000};
  for (std::size_t i = 0; i < unsafe.size(); ++i) {
    at(frame, 5, static_cast<int>(2 * i + 1)) = {unsafe[i], 0x1E};
    at(frame, 5, static_cast<int>(2 * i + 2)) = {U'x', 0x1E};
  }
  Renderer renderer(ColorMode::TrueColor);
  const std::string out = renderer.render(frame, {}, kGreyOnBlack, kColumns, kRows);
  for (unsigned char c1 = 0x80; c1 <= 0x9F; ++c1) {
    EXPECT_EQ(out.find(std::string{'\xC2', static_cast<char>(c1)}), std::string::npos);
  }
  EmulatedTerminal terminal(kRows, kColumns);
  terminal.write(out);
  EXPECT_TRUE(showsFrame(terminal, frame, ColorMode::TrueColor));
  EXPECT_EQ(terminal.rowText(5, kColumns), " x x x x x x x x x x x x x");
}

// Random edits of every kind from the lesson page, 300 of them: scattered cells, runs of text,
// the cursor alone, whole clears; each frame with its cursor and whether the screen was cleared,
// until the check finds a fault.
template <typename Check>
void forRandomEdits(Check check) {
  const std::array<std::uint8_t, 7> usual = {0x17, 0x1F, 0x13, 0x1C, 0x9A, 0x07, 0x9B};
  std::mt19937 random(20240611);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto anyAttr = [&] {
    return pick(3) == 0 ? static_cast<std::uint8_t>(pick(256)) : usual[static_cast<std::size_t>(pick(7))];
  };
  auto anyGlyph = [&] { return pick(3) == 0 ? U' ' : kCodePage860[static_cast<std::size_t>(pick(256))]; };
  TerminalFrame frame = lessonPage();
  for (int step = 0; step < 300; ++step) {
    bool wholeClear = false;
    switch (pick(4)) {
      case 0:  // scattered cells
        for (int k = pick(12); k >= 0; --k) at(frame, 1 + pick(kRows), 1 + pick(kColumns)) = {anyGlyph(), anyAttr()};
        break;
      case 1: {  // a run along a row, as printed text
        const int row = 1 + pick(kRows);
        const int start = 1 + pick(kColumns);
        const std::uint8_t attr = anyAttr();
        for (int c = start; c <= std::min(kColumns, start + pick(30)); ++c) at(frame, row, c) = {anyGlyph(), attr};
        break;
      }
      case 2:  // the cursor alone
        break;
      default:
        if (pick(4) == 0) {
          // A whole clear, then a few rows of another page.
          frame = cleared(pick(3) == 0 ? anyAttr() : kBlueClear);
          for (int k = pick(6); k >= 0; --k) {
            const int row = 1 + pick(kRows);
            const std::uint8_t attr = anyAttr();
            for (int c = 1 + pick(10); c <= 40 + pick(40); ++c) at(frame, row, c) = {anyGlyph(), attr};
          }
          wholeClear = true;
        }
        break;
    }
    const CursorView cursor{1 + pick(kRows), 1 + pick(kColumns + 1), static_cast<CursorShape>(pick(3))};
    check(step, frame, cursor, wholeClear);
    if (::testing::Test::HasFailure()) return;
  }
}

struct Terminal {
  ColorMode mode;
  int columns;
  int rows;
  bool backColorErase = true;
  // The way to the terminal writes a line feed as a carriage return and a line feed (ONLCR).
  bool lineFeedReturns = false;
};

// The bytes as they reach the terminal.
std::string throughOutputProcessing(std::string bytes, const Terminal& terminal) {
  if (!terminal.lineFeedReturns) return bytes;
  std::string out;
  for (const char c : bytes) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

Renderer rendererFor(const Terminal& terminal) {
  Renderer renderer(terminal.mode, terminal.backColorErase);
  renderer.setLineFeedReturns(terminal.lineFeedReturns);
  return renderer;
}

// Each edit rendered as a difference onto the same terminal.
TEST(Renderer, FollowsEveryChangeCellByCellWithTheCursorMark) {
  const std::array setups = {Terminal{ColorMode::Mono, kColumns, kRows},
                             Terminal{ColorMode::Ansi16, kColumns, kRows},
                             Terminal{ColorMode::Ansi256, kColumns, kRows},
                             Terminal{ColorMode::TrueColor, kColumns, kRows},
                             Terminal{ColorMode::TrueColor, 100, 30},
                             Terminal{ColorMode::Mono, kColumns, kRows, false},
                             Terminal{ColorMode::Ansi16, 100, 30, false},
                             Terminal{ColorMode::Ansi16, kColumns, kRows, true, true},
                             Terminal{ColorMode::TrueColor, 100, 30, false, true}};
  for (const Terminal& setup : setups) {
    EmulatedTerminal terminal(setup.rows, setup.columns);
    Renderer renderer = rendererFor(setup);
    terminal.write(TerminalDriver::startSequence());
    forRandomEdits([&](int step, const TerminalFrame& frame, const CursorView& cursor, bool cleared) {
      terminal.write(throughOutputProcessing(
          renderer.render(frame, cursor, kBlueClear, setup.columns, setup.rows, cleared), setup));
      EXPECT_TRUE(showsFrame(terminal, frame, setup.mode)) << "step " << step << " bce " << setup.backColorErase;
      EXPECT_TRUE(showsCursor(terminal, cursor)) << "step " << step << " mode " << nameOf(setup.mode);
      EXPECT_EQ(terminal.scrolledLines(), 0);
    });
  }
}

// Where a glyph's ink reaches into the cells beside it, a change drawn alone would leave marks
// until the terminal redraws the row itself: after every edit, what the terminal shows at each
// cell's edges is what it would draw afresh.
TEST(Renderer, LeavesNoMarksWhereGlyphsReachIntoTheCellsBesideThem) {
  const std::array setups = {Terminal{ColorMode::Mono, kColumns, kRows},
                             Terminal{ColorMode::Ansi16, kColumns, kRows},
                             Terminal{ColorMode::TrueColor, 100, 30},
                             Terminal{ColorMode::Mono, kColumns, kRows, false},
                             Terminal{ColorMode::Ansi16, kColumns, kRows, false},
                             Terminal{ColorMode::Ansi256, kColumns, kRows, true, true}};
  for (const Terminal& setup : setups) {
    SCOPED_TRACE(std::string(nameOf(setup.mode)) + (setup.backColorErase ? "" : " without bce") +
                 (setup.lineFeedReturns ? ", line feeds as CR LF" : ""));
    InkTerminal terminal(setup.rows, setup.columns);
    Renderer renderer = rendererFor(setup);
    terminal.write(TerminalDriver::startSequence());
    forRandomEdits([&](int step, const TerminalFrame& frame, const CursorView& cursor, bool cleared) {
      terminal.write(throughOutputProcessing(
          renderer.render(frame, cursor, kBlueClear, setup.columns, setup.rows, cleared), setup));
      EXPECT_EQ(terminal.firstMark(), "") << "step " << step;
    });
  }
}

TEST(Renderer, WritingTheLastCellNeverScrollsWithOrWithoutTheStartSequence) {
  for (bool started : {true, false}) {
    EmulatedTerminal terminal(kRows, kColumns);
    if (started) terminal.write(TerminalDriver::startSequence());
    Renderer renderer(ColorMode::Ansi16);
    TerminalFrame frame = cleared(0x1E);
    for (TerminalCell& cell : frame) cell.glyph = U'X';
    terminal.write(renderer.render(frame, {}, kBlueClear, kColumns, kRows));
    at(frame, 25, 80).glyph = U'Y';
    at(frame, 24, 80).glyph = U'Z';
    const CursorView pending{25, 81, CursorShape::Underline};
    terminal.write(renderer.render(frame, pending, kBlueClear, kColumns, kRows));
    EXPECT_EQ(terminal.scrolledLines(), 0);
    EXPECT_TRUE(showsFrame(terminal, frame, ColorMode::Ansi16));
    EXPECT_TRUE(showsCursor(terminal, pending));
  }
}

// Where the terminal's last column is the one right of the screen, writing it leaves the cursor
// there: the moves after it start from where the cursor is.
TEST(Renderer, TheCursorMarkIsPlacedRightAfterTheTerminalsLastColumnIsWritten) {
  for (const bool backColorErase : {false, true}) {
    SCOPED_TRACE(backColorErase ? "with back-color erase" : "without");
    EmulatedTerminal terminal(kRows + 1, kColumns + 1);
    Renderer renderer(ColorMode::Ansi16, backColorErase);
    terminal.write(TerminalDriver::startSequence());
    TerminalFrame frame = lessonPage();
    const CursorView cursor{25, 50, CursorShape::Underline};
    terminal.write(renderer.render(frame, cursor, kBlueClear, kColumns + 1, kRows + 1));
    EXPECT_TRUE(showsCursor(terminal, cursor));
    at(frame, 20, 80) = {U'x', 0x1F};
    const CursorView after{20, 70, CursorShape::Block};
    terminal.write(renderer.render(frame, after, kBlueClear, kColumns + 1, kRows + 1));
    EXPECT_TRUE(showsFrame(terminal, frame, ColorMode::Ansi16));
    EXPECT_TRUE(showsCursor(terminal, after));
  }
}

TEST(Renderer, CursorMarkIsAnUnderlineOrABlockAndPendingColumnShowsAtEighty) {
  EmulatedTerminal terminal(kRows, kColumns);
  Renderer renderer(ColorMode::TrueColor);
  const TerminalFrame frame = lessonPage();
  terminal.write(TerminalDriver::startSequence());
  EXPECT_FALSE(terminal.cursorVisible());
  for (const CursorView& cursor : {CursorView{12, 81, CursorShape::Underline}, CursorView{3, 5, CursorShape::Block},
                                   CursorView{3, 5, CursorShape::Hidden}, CursorView{25, 1, CursorShape::Underline}}) {
    terminal.write(renderer.render(frame, cursor, kBlueClear, kColumns, kRows));
    EXPECT_TRUE(showsCursor(terminal, cursor));
  }
  terminal.write(TerminalDriver::endSequence());
  EXPECT_TRUE(terminal.cursorVisible());
}

TEST(Renderer, StartAndEndSequencesUseNoAlternateScreenAndRestoreTheTerminal) {
  const std::string start = TerminalDriver::startSequence();
  const std::string end = TerminalDriver::endSequence();
  // These are xterm's private modes for the alternate screen. Using one would hide the user's
  // earlier output while the program runs and take the program's last screen away at its end.
  for (const char* alternate : {"?1049", "?1047", "?47"}) {
    EXPECT_EQ(start.find(alternate), std::string::npos);
    EXPECT_EQ(end.find(alternate), std::string::npos);
  }
  // Mode 1036 makes Alt or Meta send an escape before the key. It is set at the start and must be
  // reset at the end, along with the cursor shape, which the 0 in the last sequence puts back to
  // the terminal's default.
  EXPECT_NE(start.find("\x1b[?1036h"), std::string::npos);
  EXPECT_NE(end.find("\x1b[?1036l"), std::string::npos);
  EXPECT_NE(end.find("\x1b[0 q"), std::string::npos);
  EmulatedTerminal terminal(kRows, kColumns);
  // The red background stands for colors still active when the program ends. Were they not reset,
  // the x after the end sequence, like a shell's prompt, would be printed on red.
  terminal.write(start + "\x1b[41m" + end + "x");
  const VTermScreenCell cell = terminal.cell(1, 1);
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) << "attributes reset";
  EXPECT_TRUE(terminal.cursorVisible());
}

TEST(Renderer, LargerTerminalIsClearedAroundTheScreenInTheClearColors) {
  constexpr int kWide = 120;
  constexpr int kTall = 40;
  EmulatedTerminal terminal(kTall, kWide);
  Renderer renderer(ColorMode::TrueColor);
  TerminalFrame frame = lessonPage();
  terminal.write(renderer.render(frame, {}, kBlueClear, kWide, kTall));
  EXPECT_TRUE(showsFrame(terminal, frame, ColorMode::TrueColor));
  auto surroundIs = [&](int pc) {
    for (int row = 1; row <= kTall; ++row) {
      // In rows 1 to 25 the margin starts at column 81; below row 25 the whole row belongs to it.
      for (int column = row <= kRows ? kColumns + 1 : 1; column <= kWide; ++column) {
        const VTermScreenCell cell = terminal.cell(row, column);
        // Values 0 and space both pass as blank, so the margin may be erased or written with
        // spaces as long as its background is right.
        if (cell.chars[0] > U' ' || !colorIs(cell.bg, pc, ColorMode::TrueColor)) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(surroundIs(1));
  EXPECT_EQ(renderer.render(frame, {}, kBlueClear, kWide, kTall), "") << "the surround is painted once";

  frame = cleared(kGreyOnBlack);
  put(frame, 1, 1, "C:\\>"_cp, kGreyOnBlack);
  // Only the clear attribute tells the renderer the margin's color. It changes from 0x17 to 0x07
  // here, so the margin must turn from blue to black even though the frame has no cells there.
  terminal.write(renderer.render(frame, {}, kGreyOnBlack, kWide, kTall));
  EXPECT_TRUE(showsFrame(terminal, frame, ColorMode::TrueColor));
  EXPECT_TRUE(surroundIs(0));
  EXPECT_EQ(terminal.scrolledLines(), 0);
}

TEST(Renderer, SmallTerminalShowsOnlyTheNoticeUntilItIsLargeEnoughThenRepaintsInFull) {
  EmulatedTerminal terminal(24, 79);
  Renderer renderer(ColorMode::Ansi16);
  const TerminalFrame frame = lessonPage();
  const CursorView cursor{10, 20, CursorShape::Underline};
  terminal.write(renderer.render(frame, cursor, kBlueClear, 79, 24));
  const std::string notice = terminal.rowText(1, 79) + " " + terminal.rowText(2, 79);
  EXPECT_EQ(notice.rfind("Terminal pequeno demais", 0), 0u) << notice;
  EXPECT_NE(notice.find("80 colunas × 24 linhas"), std::string::npos) << notice;
  EXPECT_NE(notice.find("79 × 24"), std::string::npos) << notice;
  for (int row = 4; row <= 24; ++row) EXPECT_EQ(terminal.rowText(row, 79), "") << "row " << row;
  EXPECT_FALSE(terminal.cursorVisible());
  const VTermScreenCell first = terminal.cell(1, 1);
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&first.bg));
  EXPECT_EQ(renderer.render(frame, cursor, kBlueClear, 79, 24), "");

  terminal.resize(23, 100);
  terminal.write(renderer.render(frame, cursor, kBlueClear, 100, 23));
  EXPECT_NE(terminal.rowText(1, 100).find("100 × 23"), std::string::npos) << terminal.rowText(1, 100);

  terminal.resize(kRows, kColumns);
  terminal.write(renderer.render(frame, cursor, kBlueClear, kColumns, kRows));
  EXPECT_TRUE(showsFrame(terminal, frame, ColorMode::Ansi16));
  EXPECT_TRUE(showsCursor(terminal, cursor));
  EXPECT_EQ(terminal.scrolledLines(), 0);
}

// Row 25 is blank on every page: 24 rows show rows 1-24, and rows 2-25 while row 25 holds text
// (a fatal report that scrolled) or the cursor, so the cursor's row is always in view.
TEST(Renderer, TwentyFourRowsShowRowsOneToTwentyFourOrTwoToTwentyFiveWhileRowTwentyFiveIsUsed) {
  TerminalFrame reported = lessonPage();
  put(reported, 25, 1, "Hit any key to return to system"_cp, kBlueClear);
  struct Case {
    const char* name;
    TerminalFrame frame;
    CursorView cursor;
    int firstRow;
  };
  const Case cases[] = {
      {"a page", lessonPage(), {}, 1},
      {"the cursor on row 24", lessonPage(), {24, 5, CursorShape::Underline}, 1},
      {"text on row 25", reported, {}, 2},
      {"the cursor on row 25", lessonPage(), {25, 5, CursorShape::Underline}, 2},
      {"a hidden cursor on row 25", lessonPage(), {25, 5, CursorShape::Hidden}, 1},
      {"a page again", lessonPage(), {10, 3, CursorShape::Block}, 1},
  };
  for (ColorMode mode : {ColorMode::Mono, ColorMode::TrueColor}) {
    EmulatedTerminal terminal(24, kColumns);
    Renderer renderer(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(nameOf(mode)) + ": " + c.name);
      terminal.write(renderer.render(c.frame, c.cursor, kBlueClear, kColumns, 24));
      EXPECT_TRUE(showsFrame(terminal, c.frame, mode, c.firstRow, 24));
      CursorView shown = c.cursor;
      shown.row -= c.firstRow - 1;
      EXPECT_TRUE(showsCursor(terminal, shown));
      EXPECT_EQ(terminal.scrolledLines(), 0);
      EXPECT_EQ(renderer.render(c.frame, c.cursor, kBlueClear, kColumns, 24), "");
    }
  }
}

TEST(Renderer, TinyTerminalGetsTheNoticeCutToItsSizeWithoutScrolling) {
  EmulatedTerminal terminal(3, 12);
  Renderer renderer(ColorMode::Mono);
  terminal.write(TerminalDriver::startSequence());
  terminal.write(renderer.render(lessonPage(), {}, kBlueClear, 12, 3));
  // Twelve columns hold "Terminal" but not "Terminal pequeno", which needs 16, so the line breaks
  // there. "demais: são" takes 11 and fits, and what follows is dropped because a fourth row would
  // scroll.
  EXPECT_EQ(terminal.rowText(1, 12), "Terminal");
  EXPECT_EQ(terminal.rowText(2, 12), "pequeno");
  EXPECT_EQ(terminal.rowText(3, 12), "demais: são");
  EXPECT_EQ(terminal.scrolledLines(), 0);
}

TEST(Renderer, InvalidateRepaintsATerminalOfUnknownContentInFull) {
  Renderer renderer(ColorMode::Ansi256);
  const TerminalFrame frame = lessonPage();
  const CursorView cursor{15, 7, CursorShape::Block};
  EmulatedTerminal terminal(kRows, kColumns);
  terminal.write(renderer.render(frame, cursor, kBlueClear, kColumns, kRows));
  // What a shell might leave: other text, attributes, a cursor of its own.
  terminal.write("\x1b[2J\x1b[1;4;31;43m$ ls\r\nfile\x1b[5 q\x1b[?25h");
  renderer.invalidate();
  terminal.write(renderer.render(frame, cursor, kBlueClear, kColumns, kRows));
  EXPECT_TRUE(showsFrame(terminal, frame, ColorMode::Ansi256));
  EXPECT_FALSE(terminal.cell(1, 1).attrs.underline);
  EXPECT_TRUE(showsCursor(terminal, cursor));
}

TEST(Renderer, AfterAChildProgramItsCellsAreNeitherWrittenNorRewrittenOnTheWay) {
  Renderer renderer(ColorMode::TrueColor);
  EmulatedTerminal terminal(kRows, kColumns);
  terminal.write(renderer.render(cleared(kGreyOnBlack), {}, kGreyOnBlack, kColumns, kRows));
  terminal.write("\x1b[5;1Hxyzw child\x1b[6;1H0123456789012345678901234567890123");
  // This has to come after the child's output and before the next render(): from here on the
  // renderer must not assume that the cells still hold what it last drew.
  renderer.forgetContent();

  TerminalFrame frame;
  frame.fill(kChildsCell);
  // Three of the child's cells between two written ones: cheaper to write again than to skip.
  put(frame, 5, 1, "A", kGreyOnBlack);
  // Columns 2 to 4 hold y, z and w, which the renderer has no way of knowing, so it must move over
  // them: "xyzw child" becomes "AyzwBchild".
  put(frame, 5, 5, "B", kGreyOnBlack);
  // A run of blanks with one of the child's cells inside: no erase runs over it.
  for (int column = 20; column <= 30; ++column) {
    // Column 25 holds the digit 4, as column n of the child's row shows the last digit of n - 1.
    // It must survive between five blanks on either side, with the digits from column 31 on
    // untouched.
    if (column != 25) put(frame, 6, column, " ", kGreyOnBlack);
  }
  const std::string bytes = renderer.render(frame, {}, std::nullopt, kColumns, kRows);
  terminal.write(bytes);
  EXPECT_EQ(terminal.rowText(5, kColumns), "AyzwBchild");
  EXPECT_EQ(terminal.rowText(6, kColumns), "0123456789012345678     4     0123");
  EXPECT_EQ(terminal.rowText(1, kColumns), "");
  EXPECT_EQ(renderer.render(frame, {}, std::nullopt, kColumns, kRows), "") << "nothing changed";
}

// --- bytes ---

TEST(Renderer, UnchangedFrameAndCursorSendNothing) {
  for (ColorMode mode : kAllModes) {
    Renderer renderer(mode);
    const TerminalFrame frame = lessonPage();
    for (const CursorView& cursor :
         {CursorView{}, CursorView{24, 81, CursorShape::Underline}, CursorView{9, 9, CursorShape::Block}}) {
      renderer.render(frame, cursor, kBlueClear, kColumns, kRows);
      EXPECT_EQ(renderer.render(frame, cursor, kBlueClear, kColumns, kRows), "") << nameOf(mode);
      EXPECT_EQ(renderer.render(frame, cursor, kBlueClear, 100, 30).empty(), false) << "a resize repaints";
      EXPECT_EQ(renderer.render(frame, cursor, kBlueClear, 100, 30), "");
      renderer.render(frame, cursor, kBlueClear, kColumns, kRows);
    }
  }
}

// A change is sent with the cells around it that a glyph's ink can reach, no more: a character
// typed on a blank with the blank after it, one typed next to a word with the word from the blank
// before it.
TEST(Renderer, OneCellChangeOrATypedCharacterSendsAHandfulOfBytes) {
  struct Step {
    const char* what;
    int row, column;
    char32_t glyph;  // 0: no change
    CursorView cursor;
    std::string_view bytes;
  };
  const Step steps[] = {
      // The full repaint left the pen in the blue of the blank after the blinking tag.
      // The blank after a glyph keeps the glyph's own pen: a redraw of the row has the glyph's ink
      // in it as well, so it is not written again.
      {"a character on a blank", 14, 40, U'x', {}, "\x1b[14;40Hx"},
      {"one next to it: the word again", 14, 41, U'y', {}, "\bxy"},
      {"one after a blank: the word stays", 14, 43, U'z', {}, " z"},
      {"the line editor's cursor", 0, 0, 0, {16, 10, CursorShape::Underline}, "\r\n\n\x1b[9C\x1b[4 q\x1b[?25h"},
      {"a digit typed, the cursor one on", 16, 10, U'5', {16, 11, CursorShape::Underline}, "5"},
      {"the next character, a block cursor", 16, 11, U'ç', {16, 12, CursorShape::Block}, "\b5ç\x1b[2 q"},
      {"Backspace: the cell blank, the cursor on it", 16, 11, U' ', {16, 11, CursorShape::Block}, "\b\b5  \b\b"},
      {"a refused key: nothing", 0, 0, 0, {16, 11, CursorShape::Block}, ""},
  };
  Renderer renderer(ColorMode::TrueColor);
  TerminalFrame frame = lessonPage();
  renderer.render(frame, {}, kBlueClear, kColumns, kRows);
  for (const Step& step : steps) {
    if (step.glyph != 0) at(frame, step.row, step.column).glyph = step.glyph;
    EXPECT_EQ(renderer.render(frame, step.cursor, kBlueClear, kColumns, kRows), step.bytes) << step.what;
  }
}

// The control sequences in the bytes that end in `final` (CSI ... final).
std::size_t countSequences(std::string_view out, char final) {
  std::size_t count = 0;
  for (std::size_t at = out.find("\x1b["); at != std::string_view::npos; at = out.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < out.size() && (out[end] < 0x40 || out[end] > 0x7E)) ++end;
    if (end < out.size() && out[end] == final) ++count;
  }
  return count;
}

// Text that turns blank goes in one erase per run: the rows at the bottom in one erase of the
// display's rest, the rest of a row in one erase of the line, a run inside it in one erase of
// characters (with back-color erase only: terminals without it may
// lack that control, as the VT100 does); where an erase cannot give the look (a blinking blank,
// reverse video in monochrome) the blanks are written; a larger terminal's margin is never
// touched but where it shows the same blank.
TEST(Renderer, RunsOfCellsTurningBlankAreErasedWhereTheEraseGivesTheirLook) {
  const TerminalFrame page = lessonPage();
  TerminalFrame next = page;
  for (int row = 9; row <= 23; ++row) {
    for (int column = 1; column <= kColumns; ++column) at(next, row, column) = {U' ', kBlueClear};
  }
  put(next, 10, 45, "V = R · I"_cp, 0x1C);                                  // kept: the text before it erased
  put(next, 12, 3, "Frequência"_cp, 0x13);                                  // kept: a hole in the erased row
  for (int column = 30; column <= 40; ++column) at(next, 20, column) = {U' ', 0x9F};  // blinking blanks
  for (int column = 50; column <= 60; ++column) at(next, 21, column) = {U' ', 0x70};  // light background
  struct Setup {
    ColorMode mode;
    int columns;
    int rows;
    bool backColorErase;
  };
  for (const auto& [mode, columns, rows, backColorErase] :
       {Setup{ColorMode::Mono, kColumns, kRows, true}, Setup{ColorMode::Ansi16, kColumns, kRows, true},
        Setup{ColorMode::TrueColor, 100, 30, true}, Setup{ColorMode::Mono, kColumns, kRows, false}}) {
    SCOPED_TRACE(std::string(nameOf(mode)) + (backColorErase ? "" : " without bce"));
    EmulatedTerminal terminal(rows, columns);
    Renderer renderer(mode, backColorErase);
    terminal.write(TerminalDriver::startSequence());
    terminal.write(renderer.render(page, {}, kBlueClear, columns, rows));
    // In the margin of a row that stays, the cursor kept where the renderer left it.
    if (columns > kColumns) terminal.write("\0337\033[5;90Hmargin\0338");  // DECSC, the text, DECRC
    const std::string out = renderer.render(next, {}, kBlueClear, columns, rows);
    terminal.write(out);
    EXPECT_TRUE(showsFrame(terminal, next, mode));
    // Row 9 and the rest of row 12 to their ends, rows 22-25 (the tag on row 23) as the rest of
    // the display; on row 10 the 41 cells of text before the formula, with the blank before them
    // where their ink may reach.
    EXPECT_EQ(countSequences(out, 'K'), 2u);
    EXPECT_EQ(countSequences(out, 'J'), 1u);
    EXPECT_EQ(out.find("\x1b[43X") != std::string::npos, backColorErase);
    if (!backColorErase) {
      EXPECT_EQ(countSequences(out, 'X'), 0u);
    }
    EXPECT_LT(out.size(), 250u) << "about 250 cells of text turned blank, a formula drawn again";
    if (backColorErase) {
      // Terminals differ in what an erase keeps of blink and reverse video: those blanks are
      // written out, eleven spaces each.
      std::size_t writtenRuns = 0;
      for (std::size_t at = out.find(std::string(11, ' ')); at != std::string::npos;
           at = out.find(std::string(11, ' '), at + 11)) {
        ++writtenRuns;
      }
      EXPECT_EQ(writtenRuns, mode == ColorMode::Mono ? 2u : 1u);
    }
    if (columns > kColumns) {
      EXPECT_EQ(terminal.rowText(5, columns).substr(terminal.rowText(5, columns).size() - 6), "margin");
    }
  }
}

// Each erase in the bytes (ED, ECH, EL) with the pen it paints: true when every one is made
// with the default attributes, as a terminal without back-color erase needs.
bool erasesOnlyWithDefaultPen(std::string_view out) {
  bool defaultPen = true;
  for (std::size_t at = out.find("\x1b["); at != std::string_view::npos; at = out.find("\x1b[", at + 1)) {
    // Skips the parameters up to the final byte, which lies in 0x40 to 0x7E and names the
    // sequence.
    std::size_t end = at + 2;
    while (end < out.size() && (out[end] < 0x40 || out[end] > 0x7E)) ++end;
    if (end == out.size()) break;
    const std::string_view params = out.substr(at + 2, end - at - 2);
    if (out[end] == 'm') {
      // Only a plain reset, empty or 0, counts as default. This is strict: 39;49 also selects the
      // default colors but would be taken as a colored pen.
      defaultPen = params.empty() || params == "0";
    } else if ((out[end] == 'J' || out[end] == 'X' || out[end] == 'K') && !defaultPen) {
      return false;
    }
  }
  return true;
}

// After the program cleared the whole screen, the frame begins with one erase of the display in
// the clear colors, then draws only what is not blank in them, where that is shorter than drawing
// what changed: not when an erase cannot give the blanks' look (blink, reverse video in mono), nor
// when the new page shares most of the old.
TEST(Renderer, AWholeScreenClearErasesTheDisplayFirstWhereThatIsShorter) {
  TerminalFrame menu = cleared(kBlueClear);
  put(menu, 12, 30, "M E N U"_cp, 0x1F);
  struct Case {
    const char* name;
    ColorMode mode;
    std::uint8_t clearAttr;
    bool erasesDisplay;
  };
  const Case cases[] = {
      {"blue", ColorMode::TrueColor, kBlueClear, true},
      {"grey on black, 16 colors", ColorMode::Ansi16, kGreyOnBlack, true},
      {"blinking blanks", ColorMode::Ansi256, 0x9B, false},
      {"reverse video in mono", ColorMode::Mono, 0x70, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmulatedTerminal terminal(kRows, kColumns);
    Renderer renderer(c.mode);
    terminal.write(renderer.render(lessonPage(), {}, kBlueClear, kColumns, kRows));
    TerminalFrame next = cleared(c.clearAttr);
    put(next, 12, 30, "M E N U"_cp, static_cast<std::uint8_t>((c.clearAttr & 0xF0) | 0x0F));
    const std::string out = renderer.render(next, {}, c.clearAttr, kColumns, kRows, true);
    terminal.write(out);
    EXPECT_TRUE(showsFrame(terminal, next, c.mode));
    const std::size_t erase = out.find("\x1b[2J");
    EXPECT_EQ(erase != std::string::npos, c.erasesDisplay) << out.size() << " bytes";
    if (erase != std::string::npos) {
      EXPECT_EQ(out.find_first_not_of("\x1b[0123456789;:m"), erase + 3) << "only colors before it";
    }
    EXPECT_EQ(renderer.render(next, {}, c.clearAttr, kColumns, kRows), "");
  }
  // The same page drawn again after a clear: the terminal already shows it.
  Renderer renderer(ColorMode::TrueColor);
  renderer.render(lessonPage(), {}, kBlueClear, kColumns, kRows);
  EXPECT_EQ(renderer.render(lessonPage(), {}, kBlueClear, kColumns, kRows, true), "");
  // Without the clear, the same change goes cell by cell: no erase of the whole display.
  EXPECT_EQ(renderer.render(menu, {}, kBlueClear, kColumns, kRows).find("\x1b[2J"), std::string::npos);
}

// A terminal without back-color erase paints erased cells in its default colors: every blank
// of the screen, and of the margin of a larger terminal, is written as a space.
TEST(Renderer, WithoutBackColorEraseBlanksAreWrittenAsSpaces) {
  TerminalFrame next = lessonPage();
  for (int row = 9; row <= 23; ++row) {
    for (int column = 1; column <= kColumns; ++column) at(next, row, column) = {U' ', kBlueClear};
  }
  for (const auto& [columns, rows] : {std::pair{kColumns, kRows}, std::pair{100, 30}, std::pair{kColumns, 24}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    EmulatedTerminal terminal(rows, columns);
    Renderer renderer(ColorMode::Ansi16, false);
    // The three outputs cover a first paint, text turning blank and a whole-screen clear, each of
    // which would otherwise be a place for a colored erase. They are joined so that the pen is
    // followed from one to the next.
    std::string out = renderer.render(lessonPage(), {}, kBlueClear, columns, rows);
    out += renderer.render(next, {}, kBlueClear, columns, rows);
    out += renderer.render(cleared(kGreyOnBlack), {}, kGreyOnBlack, columns, rows, true);
    terminal.write(out);
    // The emulator does paint erased cells in the current background, so a colored erase would
    // look right in it. Only the bytes can show that none was used.
    EXPECT_TRUE(erasesOnlyWithDefaultPen(out));
    EXPECT_TRUE(showsFrame(terminal, cleared(kGreyOnBlack), ColorMode::Ansi16, 1, std::min(rows, kRows)));
    if (columns > kColumns) {
      EXPECT_TRUE(colorIs(terminal.cell(5, 90).bg, 0, ColorMode::Ansi16))
          << "the margin painted in the last clear's color";
      EXPECT_TRUE(colorIs(terminal.cell(28, 10).bg, 0, ColorMode::Ansi16));
    }
  }
}

// Whether every erase in the bytes (ED, EL, ECH) is made in a pen that it shows as it is: a
// terminal gives the cells it erases the pen's background alone, without blink or reverse video.
bool erasesOnlyInPlainPens(std::string_view out) {
  bool blink = false;
  bool reverse = false;
  for (std::size_t at = out.find("\x1b["); at != std::string_view::npos; at = out.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < out.size() && (out[end] < 0x40 || out[end] > 0x7E)) ++end;
    if (end == out.size()) break;
    if (out[end] == 'J' || out[end] == 'K' || out[end] == 'X') {
      if (blink || reverse) return false;
      continue;
    }
    if (out[end] != 'm') continue;
    std::vector<int> params;
    for (std::size_t p = at + 2; p <= end; ++p) {
      if (p == at + 2 || out[p - 1] == ';') params.push_back(0);
      if (out[p] >= '0' && out[p] <= '9') params.back() = params.back() * 10 + (out[p] - '0');
    }
    for (std::size_t k = 0; k < params.size(); ++k) {
      if (params[k] == 38 || params[k] == 48) {
        k += k + 1 < params.size() && params[k + 1] == 2 ? 4 : 2;  // the color's own numbers
      } else if (params[k] == 0) {
        blink = reverse = false;
      } else if (params[k] == 5 || params[k] == 25) {
        blink = params[k] == 5;
      } else if (params[k] == 7 || params[k] == 27) {
        reverse = params[k] == 7;
      }
    }
  }
  return true;
}

// A larger terminal shows the clear colors around the screen, blinking and in reverse video
// too: where an erase cannot give that look, the area is written as spaces, after a whole clear
// and after a child program (whose cells stay as they are) alike.
TEST(Renderer, AroundTheScreenBlanksThatNoEraseGivesAreWritten) {
  struct Case {
    const char* name;
    ColorMode mode;
    bool backColorErase;
    std::uint8_t clearAttr;
  };
  const Case cases[] = {
      {"reverse video in mono", ColorMode::Mono, true, 0x70},
      {"reverse video in mono without back-color erase", ColorMode::Mono, false, 0x70},
      {"blinking in 16 colors", ColorMode::Ansi16, true, 0x9F},
      {"blinking in 24-bit colors", ColorMode::TrueColor, true, 0xC7},
  };
  constexpr int kWide = 100;
  constexpr int kTall = 30;
  for (const Case& c : cases) {
    for (const bool afterChild : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (afterChild ? ", after a child program" : ", after a clear"));
      EmulatedTerminal terminal(kTall, kWide);
      Renderer renderer(c.mode, c.backColorErase);
      std::string out = renderer.render(lessonPage(), {}, kBlueClear, kWide, kTall);
      TerminalFrame next = cleared(c.clearAttr);
      if (afterChild) {
        renderer.forgetContent();
        next.fill(kChildsCell);
      }
      out += renderer.render(next, {}, c.clearAttr, kWide, kTall, !afterChild);
      terminal.write(out);
      EXPECT_TRUE(erasesOnlyInPlainPens(out));
      if (!afterChild) {
        EXPECT_TRUE(showsFrame(terminal, next, c.mode));
      }
      int wrong = 0;
      for (int row = 1; row <= kTall; ++row) {
        for (int column = row <= kRows ? kColumns + 1 : 1; column <= kWide; ++column) {
          const VTermScreenCell cell = terminal.cell(row, column);
          const bool reverse = c.mode == ColorMode::Mono && backgroundOf(c.clearAttr) == 7;
          const bool background = c.mode == ColorMode::Mono ? VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)
                                                            : colorIs(cell.bg, backgroundOf(c.clearAttr), c.mode);
          if (cell.chars[0] > U' ' || (cell.attrs.reverse != 0) != reverse ||
              (cell.attrs.blink != 0) != blinks(c.clearAttr) || !background) {
            ++wrong;
          }
        }
      }
      EXPECT_EQ(wrong, 0) << "cells around the screen not in the clear colors";
    }
  }
}

// Stops at three bytes, which is enough for the code page's glyphs: ç takes two and a box-drawing
// character such as │ takes three.
std::size_t utf8Bytes(char32_t g) { return g < 0x80 ? 1 : g < 0x800 ? 2 : 3; }

// The least any renderer must send: each changed cell's UTF-8 bytes and an SGR for each
// change of colors between consecutive changed cells (only the components that change);
// an unchanged hole between changed cells of a row costs at least the cheaper of its own
// bytes and the shortest move (3 bytes).
std::size_t minimumBytes(const TerminalFrame& before, const TerminalFrame& after, bool full) {
  constexpr std::size_t kShortestMove = 3;
  std::size_t bytes = 0;
  // No value means that the colors are not known yet, so the first changed cell pays for both
  // foreground and background.
  std::optional<std::uint8_t> pen;
  for (std::size_t row = 0; row < static_cast<std::size_t>(kRows); ++row) {
    std::size_t hole = 0;
    bool changedBefore = false;
    for (std::size_t column = 0; column < static_cast<std::size_t>(kColumns); ++column) {
      const std::size_t i = row * kColumns + column;
      if (!full && before[i] == after[i]) {
        hole += utf8Bytes(after[i].glyph);
        continue;
      }
      // A hole before the first change of a row costs nothing here, nor does the move to a new
      // row, which keeps the sum a low estimate. Between two changes, a hole of two blanks costs 2
      // and one of ten costs 3.
      if (changedBefore) bytes += std::min(hole, kShortestMove);
      hole = 0;
      changedBefore = true;
      bytes += utf8Bytes(after[i].glyph);
      const std::uint8_t attr = after[i].attr;
      if (pen == attr) continue;
      std::size_t params = 0;
      int parts = 0;
      if (!pen || foregroundOf(*pen) != foregroundOf(attr)) params += 2, ++parts;
      if (!pen || backgroundOf(*pen) != backgroundOf(attr)) params += 2, ++parts;
      // Blink on is "5", one character, and off is "25", two. With no pen yet, blink is taken to
      // be off and costs nothing unless it is needed.
      if (pen ? blinks(*pen) != blinks(attr) : blinks(attr)) params += blinks(attr) ? 1 : 2, ++parts;
      // The 3 is ESC, [ and m, and a separator stands between parts. From 0x17 to 0x9A the
      // foreground and blink change: 3 + 2 + 1 + 1 = 7 bytes, as in ESC [ 92;5 m.
      bytes += 3 + params + static_cast<std::size_t>(parts - 1);
      pen = attr;
    }
  }
  return bytes;
}

TEST(Renderer, LargeChangesStayWithinFifteenPercentOfTheMinimum) {
  // minimumBytes() counts two digits for each color, which holds for the 16-color codes only; RGB
  // sequences are far longer and would not fit the same limit.
  Renderer renderer(ColorMode::Ansi16);
  const TerminalFrame page = lessonPage();
  const std::string full = renderer.render(page, {}, kBlueClear, kColumns, kRows);
  // With full set, each cell counts as changed whatever the first frame holds, so the page can be
  // passed twice.
  const std::size_t fullMinimum = minimumBytes(page, page, true);
  EXPECT_LE(full.size(), fullMinimum * 115 / 100) << "minimum " << fullMinimum;

  // The body of the next page: rows 9-23 rewritten.
  TerminalFrame next = page;
  // The body is blanked before the new text goes in, so cells where the old page had more text
  // than the new one count as changes as well.
  for (int row = 9; row <= 23; ++row) {
    for (int column = 1; column <= kColumns; ++column) at(next, row, column) = {U' ', kBlueClear};
  }
  put(next, 9, 3, "O período T é o tempo de um ciclo completo, medido em segundos."_cp, 0x17);
  put(next, 10, 3, "A frequência f é o inverso do período:"_cp, 0x17);
  put(next, 10, 42, "f = 1 / T"_cp, 0x1C);
  put(next, 11, 3, "Na rede elétrica do Brasil a frequência é de 60 ciclos por segundo."_cp, 0x17);
  put(next, 12, 3, "Hertz"_cp, 0x13);
  put(next, 12, 9, "é a unidade: um ciclo por segundo é um hertz (Hz)."_cp, 0x17);
  const std::string diff = renderer.render(next, {}, kBlueClear, kColumns, kRows);
  const std::size_t diffMinimum = minimumBytes(page, next, false);
  EXPECT_LE(diff.size(), diffMinimum * 115 / 100) << "minimum " << diffMinimum;
}

}  // namespace
}  // namespace meridante
