// The line editor: its key table, insert and overwrite, the entry limit, echo, wrapping and scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlatform.h"
#include "console/LineEditor.h"
#include "console/ProgramExit.h"

namespace meridante {
namespace {

using testing::ConsoleFixture;

// The cast to an unsigned byte keeps codes above 0x7F positive. Codes below 32 made this way act
// as control keys: the table uses ch(29) and ch(28) as cursor moves, while a glyph typed from that
// range needs KeyEvent::typedCharacter.
constexpr KeyEvent ch(char c) { return KeyEvent::character(static_cast<std::uint8_t>(c)); }
constexpr KeyEvent ext(std::uint8_t s) { return KeyEvent::extended(s); }
constexpr KeyEvent kEnter = KeyEvent::character(13);
constexpr KeyEvent kBackspace = KeyEvent::character(8);
constexpr KeyEvent kTab = KeyEvent::character(9);
constexpr KeyEvent kEsc = KeyEvent::character(27);
// Control codes lie 64 below their capital letters, and '@' is 64: ctrl('C') is 67 - 64 = 3 and
// ctrl('U') is 21. Pass capitals only, since ctrl('c') would give 35, which is '#'.
constexpr KeyEvent ctrl(char letter) { return KeyEvent::character(static_cast<std::uint8_t>(letter - '@')); }
// A key whose ESC came apart from its rest and was taken as Esc first.
constexpr KeyEvent late(KeyEvent key) {
  // The key came in by value, so the mark goes on a copy and the same key can also be used
  // unmarked.
  key.continuesEsc = true;
  return key;
}

std::vector<KeyEvent> typed(std::string_view text) {
  std::vector<KeyEvent> keys;
  for (const char c : text) keys.push_back(ch(c));
  return keys;
}

// Joins key lists so that a case reads in typing order. The left list is taken by value and
// extended, which leaves the caller's list alone and lets calls chain. A bare braced list cannot
// be an operand of +, hence std::vector{...} in the tables.
std::vector<KeyEvent> operator+(std::vector<KeyEvent> a, const std::vector<KeyEvent>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Tests reach console, fake and the row helpers as their own members, fresh for each test. Loops
// over cases build a separate ConsoleFixture per case, so no text, cursor or beep count carries
// over.
class LineEditorTest : public ::testing::Test, public ConsoleFixture {};

TEST_F(LineEditorTest, KeyTable) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> keys;
    std::string entry;
    std::size_t position;
    bool insert;
    int beeps;
  };
  // Positions count from 0. "12 ab,cd" ends at 8, and two moves left by word stop at 6 and then 3,
  // so the comma parts words too. Tab after "123" enters five spaces to reach 8. A late Left after
  // Esc restores "12" at position 2 and then moves to 1, so "3" overwrites the "2" and gives "13".
  // In the last case the restored "12" loses its "1" at position 0, and insert mode, still on,
  // puts "3" before the "2".
  const std::vector<Case> cases = {
      {"typing overwrites and advances", typed("123"), "123", 3, false, 0},
      {"overwrite in place", typed("123") + std::vector{ext(scan::kHome)} + typed("9"), "923", 1, false, 0},
      {"insert mode inserts", typed("13") + std::vector{ext(scan::kLeft), ext(scan::kInsert)} + typed("2"), "123", 2,
       true, 0},
      {"Ctrl+R toggles insert", typed("13") + std::vector{ctrl('R'), ctrl('R')}, "13", 2, false, 0},
      {"backspace deletes before", typed("123") + std::vector{kBackspace}, "12", 2, false, 0},
      {"backspace at 0 deletes at", typed("123") + std::vector{ext(scan::kHome), kBackspace}, "23", 0, false, 0},
      {"del deletes at", typed("123") + std::vector{ext(scan::kHome), ext(scan::kDelete)}, "23", 0, false, 0},
      {"esc erases", typed("123") + std::vector{kEsc}, "", 0, false, 0},
      {"Ctrl+U erases", typed("123") + std::vector{ctrl('U')}, "", 0, false, 0},
      {"right at end adds a space", typed("1") + std::vector{ext(scan::kRight)}, "1 ", 2, false, 0},
      {"Ctrl+\\ and Ctrl+]", typed("12") + std::vector{ch(29), ch(29), ch(28)}, "12", 1, false, 0},
      {"home and end", typed("12") + std::vector{ctrl('K'), ctrl('N')}, "12", 2, false, 0},
      {"word moves", typed("12 ab,cd") + std::vector{ctrl('B'), ctrl('B')}, "12 ab,cd", 3, false, 0},
      {"word right", typed("12 ab cd") + std::vector{ext(scan::kHome), ext(scan::kCtrlRight)}, "12 ab cd", 3, false, 0},
      {"Ctrl+End deletes to the end", typed("12345") + std::vector{ctrl('K'), ch('9'), ext(scan::kCtrlEnd)}, "9", 1,
       false, 0},
      {"Ctrl+E deletes to the end", typed("12345") + std::vector{ext(scan::kLeft), ctrl('E')}, "1234", 4, false, 0},
      {"tab to the next multiple of 8", typed("123") + std::vector{kTab}, "123     ", 8, false, 0},
      {"tab from a multiple of 8 enters 8", std::vector{kTab}, "        ", 8, false, 0},
      {"control codes that enter themselves", std::vector{ctrl('A'), ctrl('S'), ctrl('Q'), ctrl('Z')},
       "\x01\x13\x11\x1A", 4, false, 0},
      {"refused keys beep", std::vector{ext(scan::kUp), ext(scan::kPageDown), ctrl('G'), ctrl('L'), ch(30), ch(31),
                                        ext(scan::kAltA), ctrl('T')},
       "", 0, false, 8},
      {"function keys and Ctrl+J do nothing", std::vector{ext(scan::kF1), ext(scan::kF10), ext(scan::kF12), ctrl('J')},
       "", 0, false, 0},
      {"moves switch insert off", typed("1") + std::vector{ext(scan::kInsert), ext(scan::kLeft)}, "1", 0, false, 0},
      {"Ctrl+J switches insert off", std::vector{ext(scan::kInsert), ctrl('J')}, "", 0, false, 0},
      {"backspace keeps insert", typed("12") + std::vector{ext(scan::kInsert), kBackspace}, "1", 1, true, 0},
      {"accented letters are characters", std::vector{KeyEvent::character(0x87)}, "\x87", 1, false, 0},
      // Typed "♥", "§", "←", "♪" and "◘" are characters, not Ctrl+C, Ctrl+U, Esc, Enter or Backspace.
      {"typed glyphs of the control range are characters",
       typed("1") + std::vector{KeyEvent::typedCharacter(3), KeyEvent::typedCharacter(0x15),
                                KeyEvent::typedCharacter(27), KeyEvent::typedCharacter(13), KeyEvent::typedCharacter(8)},
       "1\x03\x15\x1b\x0d\x08", 6, false, 0},
      // Over a link that splits keys, Left's ESC may have been taken as Esc before the rest came.
      {"a key that continues the Esc before it brings the entry back",
       typed("12") + std::vector{kEsc, late(ext(scan::kLeft))} + typed("3"), "13", 2, false, 0},
      {"only right after that Esc", typed("12") + std::vector{kEsc} + typed("4") + std::vector{late(ext(scan::kLeft))},
       "4", 0, false, 0},
      {"and with its insert mode",
       typed("12") + std::vector{ext(scan::kHome), ext(scan::kInsert), kEsc, late(ext(scan::kDelete))} + typed("3"),
       "32", 1, true, 0},
  };
  for (const Case& c : cases) {
    ConsoleFixture f;
    LineEditor editor(f.console);
    // A false result means that the entry is still open; even refused keys and Esc must not end
    // it.
    for (const KeyEvent k : c.keys) EXPECT_FALSE(editor.handleKey(k)) << c.name;
    EXPECT_EQ(editor.entry(), c.entry) << c.name;
    EXPECT_EQ(editor.position(), c.position) << c.name;
    EXPECT_EQ(editor.insertMode(), c.insert) << c.name;
    EXPECT_EQ(f.fake.display.beeps, c.beeps) << c.name;
    // Enter comes after the state checks because it changes the state: it ends the entry and
    // switches insert off, also in the cases that expect insert mode to be on until then.
    EXPECT_TRUE(editor.handleKey(kEnter)) << c.name;
    EXPECT_FALSE(editor.insertMode()) << c.name;
  }
}

// Deleting at the front shifts the remaining text left, so the echo must rewrite that text and
// also clear the cells that the shorter entry no longer covers.
TEST_F(LineEditorTest, EchoRedrawsTheRestAndBlanksFreedCells) {
  console.setColor(14, 1);
  console.printText("> ");
  // Home followed by two deletes leaves "345" with the cursor at position 0, not at the end, which
  // makes the cursor check after Enter meaningful.
  for (const KeyEvent k : typed("12345") + std::vector{ext(scan::kHome), ext(scan::kDelete), ext(scan::kDelete)}) {
    fake.keyboard.press(k);
  }
  fake.keyboard.press(kEnter);
  EXPECT_EQ(LineEditor(console).readLine(), "345");
  // The entry now covers columns 3 to 5. Columns 6 and 7 held "4" and "5" before the deletes and
  // must be blank again.
  EXPECT_EQ(rowText(1).substr(0, 9), "> 345    ");
  // Each letter is one cell's foreground as a hex digit: E is color 14, set before the prompt, so
  // the entry is echoed in the current color.
  EXPECT_EQ(rowAttrs(1).substr(0, 5), "EEEEE");
  // Enter moves the cursor from the entry's start, column 3, to its end, so that later output does
  // not overwrite the line.
  EXPECT_EQ(console.cursorColumn(), 6);  // just after the entry
  EXPECT_EQ(console.screen().cursorShape, CursorShape::Hidden);
}

TEST_F(LineEditorTest, CursorMarkShowsTheMode) {
  LineEditor editor(console);
  editor.handleKey(ch('1'));
  EXPECT_EQ(console.screen().cursorShape, CursorShape::Underline);
  editor.handleKey(ext(scan::kInsert));
  EXPECT_EQ(console.screen().cursorShape, CursorShape::Block);
  // Switching the mode changes only the mark: the cursor stays in column 2, after the single
  // character.
  EXPECT_EQ(console.cursorColumn(), 2);
}

TEST_F(LineEditorTest, The256thCharacterIsRefusedWithABeep) {
  LineEditor editor(console);
  // The first 255 keys fill the entry; only the last one is refused, which accounts for the single
  // beep.
  for (int i = 0; i < 256; ++i) editor.handleKey(ch('7'));
  EXPECT_EQ(editor.entry().size(), 255u);
  EXPECT_EQ(fake.display.beeps, 1);
  editor.handleKey(ext(scan::kHome));
  editor.handleKey(ch('1'));  // overwriting does not grow the entry
  EXPECT_EQ(fake.display.beeps, 1);
  // The cursor stands at position 1 of a full entry. With insert on, the same key that could
  // overwrite a moment ago would need a 256th place, so it is refused.
  editor.handleKey(ext(scan::kInsert));
  editor.handleKey(ch('1'));
  EXPECT_EQ(fake.display.beeps, 2);
  EXPECT_EQ(editor.entry().size(), 255u);
}

TEST_F(LineEditorTest, LongEntryWrapsAndScrollsTheViewport) {
  console.setCursor(24, 1);
  console.printText("prompt: ");
  // The letters cycle through the alphabet, so text that is shifted by a few cells or wrapped at
  // the wrong place would not match.
  for (int i = 0; i < 100; ++i) fake.keyboard.press(ch(static_cast<char>('a' + i % 26)));
  fake.keyboard.press(kEnter);
  const std::string line = LineEditor(console).readLine();
  EXPECT_EQ(line.size(), 100u);
  // 8 + 100 characters: the prompt's row moved up to 23 and the entry runs on to row 24.
  EXPECT_EQ(rowText(23).substr(0, 10), "prompt: ab");
  // The prompt takes 8 of the 80 columns, so the first 72 characters stay on the prompt's row. The
  // other 28, from index 72, fill columns 1 to 28 of the next, and the cursor follows in column
  // 29.
  EXPECT_EQ(rowText(24).substr(0, 28), line.substr(72, 28));
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.cursorColumn(), 29);
  // Deleting the whole entry blanks every cell it used, on both rows.
  console.setCursor(1, 1);
  ConsoleFixture f;
  // From column 75 six characters fit up to column 80. The other four wrap, which scrolls the
  // screen and moves the entry's start from row 24 to row 23.
  f.console.setCursor(24, 75);
  LineEditor editor(f.console);
  for (int i = 0; i < 10; ++i) editor.handleKey(ch('x'));
  EXPECT_EQ(f.rowText(23).substr(74, 6), "xxxxxx");
  EXPECT_EQ(f.rowText(24).substr(0, 4), "xxxx");
  editor.handleKey(kEsc);
  EXPECT_EQ(f.rowText(23).substr(74, 6), "      ");
  EXPECT_EQ(f.rowText(24).substr(0, 4), "    ");
  // The cursor returns to where the entry starts after the scroll, row 23, not to row 24 where
  // typing began.
  EXPECT_EQ(f.console.cursorRow(), 23);
  EXPECT_EQ(f.console.cursorColumn(), 75);
}

TEST_F(LineEditorTest, EntryEndingAtColumn80LeavesTheCursorPending) {
  // 70 dots and 10 digits fill the row's 80 columns exactly.
  console.printText(std::string(70, '.'));
  for (int i = 0; i < 10; ++i) fake.keyboard.press(ch('5'));
  fake.keyboard.press(kEnter);
  LineEditor(console).readLine();
  EXPECT_EQ(console.cursorRow(), 1);
  // Column 81 stands for a wrap that has not happened yet: the row is full, but the cursor is
  // still counted on row 1.
  EXPECT_EQ(console.cursorColumn(), 81);
  console.newLine();
  // The pending wrap and the new line together move down one row, not two, so no empty row appears
  // after a full line.
  EXPECT_EQ(console.cursorRow(), 2);
}

// Where the editor says the entry starts, counted back from the cursor (column 81 is the
// first cell of the next row); checks that the cursor is inside the viewport, that every
// cell of the entry inside the viewport shows its character and that the character just
// typed is among them.
void expectShowsTheEntry(const ConsoleFixture& f, const LineEditor& editor, bool typed, const std::string& what) {
  const TextConsole& c = f.console;
  // A failed ASSERT returns from this helper only, so the caller has to ask HasFatalFailure to
  // stop its own loop.
  ASSERT_GE(c.cursorRow(), c.viewportTop()) << what;
  ASSERT_LE(c.cursorRow(), c.viewportBottom()) << what;
  // Cells are numbered from 0 across the whole screen: row 23, column 52 is 22 * 80 + 51 = 1811. A
  // pending column 81 on row 23 gives 1840, the same number as row 24, column 1, so it needs no
  // special case.
  const long cursor = static_cast<long>(c.cursorRow() - 1) * kColumns + c.cursorColumn() - 1;
  // Goes negative when the entry's start has scrolled off the top of the screen, so the arithmetic
  // is signed.
  const long start = cursor - static_cast<long>(editor.position());
  const long first = static_cast<long>(c.viewportTop() - 1) * kColumns;
  // One past the viewport's last cell: a bottom row of 24 gives 1920.
  const long end = static_cast<long>(c.viewportBottom()) * kColumns;
  for (std::size_t i = 0; i < editor.entry().size(); ++i) {
    const long at = start + static_cast<long>(i);
    if (at < first || at >= end) {
      // Typing moves the cursor past the new character, so that character is at position - 1.
      // Other characters may be out of view; this one may not.
      EXPECT_FALSE(typed && i + 1 == editor.position()) << what << ": the typed character is out of view";
      continue;
    }
    // Turns the number back into a row and column counted from 1: 1811 / 80 is 22 and 1811 % 80 is
    // 51, which is row 23, column 52. The range check above keeps negative numbers away from this
    // division.
    const Cell& cell = c.screen().cell(static_cast<int>(at / kColumns) + 1, static_cast<int>(at % kColumns) + 1);
    ASSERT_EQ(cell.glyph, static_cast<std::uint8_t>(editor.entry()[i])) << what << ": index " << i;
  }
}

// Long entries in viewports of every size: after every key the entry shows at the cursor,
// also once its start has scrolled away above the viewport.
TEST_F(LineEditorTest, EveryKeyLeavesTheEntryShownAtTheCursor) {
  const std::string ones(110, '1');
  // 255 characters is the longest entry the editor accepts; it needs more than three full rows, so
  // it cannot fit in the two-row band.
  const std::string full(255, '4');
  struct Case {
    const char* name;
    int top, bottom, row, column;  // viewport, and where the entry starts
    std::vector<KeyEvent> keys;
  };
  // The lengths are chosen to force scrolling. In the band, an entry from row 23, column 52 has 29
  // cells there and 80 on row 24, so the last of the 110 ones no longer fits and pushes the start
  // upward.
  const std::vector<Case> cases = {
      {"band: erase and type again", 23, 24, 23, 52, typed(ones) + std::vector{ctrl('U')} + typed("3")},
      {"band: home on a long entry", 23, 24, 23, 52, typed(ones) + std::vector{ext(scan::kHome)} + typed("22")},
      {"band: home, end, insert at the start", 23, 24, 23, 52,
       typed(ones) + std::vector{ext(scan::kHome), ext(scan::kEnd), ext(scan::kHome), ext(scan::kInsert)} + typed("567")},
      {"band: left across the top", 23, 24, 24, 1,
       typed(full) + std::vector<KeyEvent>(100, ext(scan::kLeft)) + typed("9") + std::vector{ctrl('B'), kBackspace}},
      {"band: right back to the end", 23, 24, 23, 1,
       typed(full) + std::vector{ext(scan::kHome)} + std::vector<KeyEvent>(255, ext(scan::kRight)) + typed("8")},
      {"band: delete to the end from the start", 23, 24, 23, 30,
       typed(ones + ones) + std::vector{ext(scan::kHome), ext(scan::kCtrlEnd)} + typed("12")},
      {"one row: the whole entry", 5, 5, 5, 40,
       typed(full) + std::vector{ext(scan::kHome), kTab, ext(scan::kCtrlRight), ext(scan::kEnd), kBackspace, kEsc} +
           typed("7")},
      {"full screen from the last row", 1, 24, 24, 60, typed(full) + std::vector{ext(scan::kHome)} + typed("6")},
  };
  for (const Case& c : cases) {
    ConsoleFixture f;
    f.console.setScreenMode(kGraphicsMode);
    f.console.setTextViewport(c.top, c.bottom);
    f.console.setCursor(c.row, c.column);
    LineEditor editor(f.console);
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      editor.handleKey(c.keys[k]);
      // Tab, Backspace and the Ctrl keys have codes below the space, and extended keys carry no
      // character, so for these the helper does not demand a newly typed character in view.
      const bool typedKey = !c.keys[k].isExtended() && c.keys[k].code >= ' ';
      expectShowsTheEntry(f, editor, typedKey, std::string(c.name) + ", key " + std::to_string(k));
      // Leaves the remaining keys of this case, since each would only report the same broken
      // display again.
      if (::testing::Test::HasFatalFailure()) break;
    }
  }
}

// A character landing in column 80 of the viewport's last row leaves the cursor pending
// there; only the next character scrolls. So too after a prompt that ends in column 80.
TEST_F(LineEditorTest, PendingWrapAtTheBottomRowScrollsOnlyForTheNextCharacter) {
  // An empty beforeWrap means that the entry begins with the wrap already pending, in column 81.
  // Otherwise six characters from column 75 fill columns 75 to 80 and bring the cursor to the same
  // state.
  struct Case {
    const char* name;
    bool band;
    int column;  // where the entry starts on row 24
    std::string beforeWrap;
  };
  const std::vector<Case> cases = {
      {"text screen", false, 75, "123456"},
      {"sine plot band", true, 75, "123456"},
      {"prompt ending in column 80", false, 81, ""},
      {"prompt ending in column 80, band", true, 81, ""},
  };
  for (const Case& c : cases) {
    ConsoleFixture f;
    if (c.band) {
      f.console.setScreenMode(kGraphicsMode);
      f.console.setTextViewport(23, 24);
    }
    f.console.setCursor(f.console.viewportTop(), 1);
    // Serves as a scroll detector: the text stays in the viewport's first row exactly as long as
    // nothing has scrolled.
    f.console.printText("top row");
    f.console.setCursor(24, c.column);
    LineEditor editor(f.console);
    for (const KeyEvent k : typed(c.beforeWrap)) editor.handleKey(k);
    EXPECT_EQ(f.rowText(f.console.viewportTop()).substr(0, 7), "top row") << c.name;
    EXPECT_EQ(f.console.cursorRow(), 24) << c.name;
    EXPECT_EQ(f.console.cursorColumn(), 81) << c.name;
    // Skipped for an empty entry, where there is no character to step back over and Right at the
    // end would add a space, causing the very scroll that must not happen yet.
    if (!c.beforeWrap.empty()) {
      editor.handleKey(ext(scan::kLeft));
      EXPECT_EQ(f.console.cursorColumn(), 80) << c.name;
      // Moving right over the last character must restore the pending state rather than wrap, so
      // the marker row is checked once more.
      editor.handleKey(ext(scan::kRight));
      EXPECT_EQ(f.console.cursorColumn(), 81) << c.name;
      EXPECT_EQ(f.rowText(f.console.viewportTop()).substr(0, 7), "top row") << c.name;
    }
    // This character takes the pending wrap: the viewport scrolls by a row, the "9" lands in
    // column 1 of row 24 and the cursor follows in column 2.
    editor.handleKey(ch('9'));
    EXPECT_NE(f.rowText(f.console.viewportTop()).substr(0, 7), "top row") << c.name;
    EXPECT_EQ(f.rowText(24).substr(0, 1), "9") << c.name;
    EXPECT_EQ(f.console.cursorRow(), 24) << c.name;
    EXPECT_EQ(f.console.cursorColumn(), 2) << c.name;
  }
}

TEST_F(LineEditorTest, CtrlCAndCtrlBreakPrintBreakAndEndTheProgram) {
  for (const KeyEvent key : {ctrl('C'), KeyEvent::ctrlBreak()}) {
    ConsoleFixture f;
    // The key that answers the "Hit any key" message is supplied when the keyboard is flushed, not
    // scripted ahead along with the entry.
    f.fake.keyboard.onFlush = [](testing::ScriptedKeyboard& k) { k.type("q"); };
    f.console.printText("n: ");
    f.fake.keyboard.type("12");
    f.fake.keyboard.press(key);
    try {
      LineEditor(f.console).readLine();
      // Reached only if readLine returns, which would mean that the break was treated as the end
      // of an ordinary entry.
      FAIL();
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, kExitBreak);
    }
    // The break text follows the unfinished entry directly, and the message to the user starts on
    // the next row.
    EXPECT_EQ(f.rowText(1).substr(0, 12), "n: 12*Break*");
    EXPECT_EQ(f.rowText(2).substr(0, 31), "Hit any key to return to system");
  }
}

}  // namespace
}  // namespace meridante
