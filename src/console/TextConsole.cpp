// The console: output rules, keyboard operations, graphics wrappers, the interpreter hand-over and the program's end.
#include "console/TextConsole.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "console/LineEditor.h"
#include "console/NumberFormat.h"
#include "console/NumberParser.h"
#include "console/ProgramExit.h"

namespace meridante {

namespace {

constexpr std::uint8_t kTextModeAttr = 0x07;      // light grey on black
// The terminal the program starts on shows text: both ends of the program give that mode back.
constexpr ScreenMode kStartMode = ScreenMode::Text;
constexpr std::size_t kMaxCommandLine = 124;
constexpr float kFatalPauseSeconds = 0.5f;
constexpr float kSecondsPerDay = 86400.0f;

// Pairs an error number with its wording. reportFatalError goes through the whole table, and a
// number that is not in it is reported as "Unprintable error".
struct FatalMessage {
  int number;
  std::string_view text;
};
constexpr std::array<FatalMessage, 4> kFatalMessages = {{
    {kIllegalFunctionCall, "Illegal function call"},
    {kOverflow, "Overflow"},
    {kOutOfMemory, "Out of memory"},
    {kDivisionByZero, "Division by zero"},
}};
constexpr std::string_view kModuleName = "MERIDANT";

// A wait shown with the frames while a read lasts, however the read ends.
class Waiting {
 public:
  Waiting(TextConsole& console, InputWait wait) : console_(console) { console_.setWait(wait); }
  // A copy's destructor would end the wait while the read is still going on.
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;
  ~Waiting() { console_.setWait({}); }

 private:
  TextConsole& console_;
};

}  // namespace

TextConsole::TextConsole(Platform platform) : platform_(platform) {}

// --- output ---

void TextConsole::setScreenMode(int mode) {
  if (mode != kTextMode && mode != kGraphicsMode) reportFatalError(kIllegalFunctionCall);
  const ScreenMode wanted = mode == kTextMode ? ScreenMode::Text : ScreenMode::Graphics;
  if (wanted == screen_.mode) return;
  screen_.mode = wanted;
  foreground_ = wanted == ScreenMode::Text ? 7 : 15;
  background_ = 0;
  attr_ = wanted == ScreenMode::Text ? kTextModeAttr : kGraphicsAttr;
  screen_.cells.fill(Cell{' ', attr_});
  screen_.clearAttr = kTextModeAttr;
  screen_.surroundLeftByChild = false;
  ++screen_.wholeClears;
  graphics_.reset();
  top_ = 1;
  bottom_ = 24;
  screen_.cursorRow = 1;
  screen_.cursorColumn = 1;
}

void TextConsole::clearScreen() {
  // With a graphics viewport set, only the picture inside it is cleared; the text cells, the
  // cursor and the clear count stay as they are.
  if (screen_.mode == ScreenMode::Graphics && graphics_.hasViewport()) {
    graphics_.clearViewport();
    return;
  }
  // The graphics mode ignores the text viewport here: with the band 23-24 set, all 25 rows are
  // still cleared and the cursor goes to row 1, not 23.
  const int top = screen_.mode == ScreenMode::Graphics ? 1 : top_;
  const int bottom = screen_.mode == ScreenMode::Graphics ? kRows : bottom_;
  for (int row = top; row <= bottom; ++row) {
    for (int column = 1; column <= kColumns; ++column) screen_.cell(row, column) = Cell{' ', attr_};
  }
  // Row 25 is blanked as well, even when the text viewport ends above it.
  for (int column = 1; column <= kColumns; ++column) screen_.cell(kRows, column) = Cell{' ', attr_};
  if (screen_.mode == ScreenMode::Graphics) graphics_.clearViewport();  // the whole picture, no viewport set
  screen_.clearAttr = attr_;
  screen_.surroundLeftByChild = false;
  // A viewport of rows 1-24 counts as the whole screen, since row 25 was blanked separately above.
  // A viewport of rows 5-24 does not count.
  if (top == 1 && bottom >= kRows - 1) ++screen_.wholeClears;
  screen_.cursorRow = top;
  screen_.cursorColumn = 1;
}

void TextConsole::setColor(int foreground, int background) {
  // The check comes before anything is stored; a bad value or a call in the graphics mode ends the
  // program, because reportFatalError leaves by an exception.
  if (screen_.mode != ScreenMode::Text || foreground < 0 || foreground > 31 || background < 0 ||
      background > 15) {
    reportFatalError(kIllegalFunctionCall);
  }
  foreground_ = foreground;
  background_ = background;
  attr_ = attributeOf(foreground, background);
}

void TextConsole::printText(std::string_view text, bool newLineAfter) {
  printItem(text);
  if (newLineAfter) newLine();
}

void TextConsole::printItem(std::string_view text) {
  if (text.empty()) return;
  // From column 75 six columns are left, so a seven-character item moves whole to the next row. In
  // the pending column 81 none are left, and any item moves. An item that starts in column 1 stays
  // there, and one longer than 80 characters is wrapped by putCharacter.
  const int columnsLeft = kColumns - (screen_.cursorColumn - 1);
  if (screen_.cursorColumn != 1 && static_cast<int>(text.size()) > columnsLeft) newLine();
  for (const char c : text) putCharacter(static_cast<std::uint8_t>(c));
}

void TextConsole::newLine() {
  // Row 25 can lie below the text viewport. A line break there scrolls the viewport and brings the
  // cursor back to its last row: with rows 1-24, from 25 to 24.
  if (screen_.cursorRow == bottom_ || screen_.cursorRow == kRows) {
    scrollViewport();
    screen_.cursorRow = bottom_;
  } else {
    ++screen_.cursorRow;
  }
  screen_.cursorColumn = 1;
}

void TextConsole::tabTo(int column) {
  // Columns past 80 wrap around: 81 becomes 1 and 95 becomes 15; anything below 1 becomes 1. A
  // cursor already past the target goes to the next row first, and the gap is then filled with
  // spaces, which overwrite what stood there.
  const int target = column < 1 ? 1 : (column - 1) % kColumns + 1;
  if (screen_.cursorColumn > target) newLine();
  while (screen_.cursorColumn < target) putCharacter(' ');
}

void TextConsole::printNumber(float value) {
  std::string item = formatNumber(value);
  // The space is added before printing so that it counts when printItem decides whether the number
  // fits: 50 is printed as the four characters " 50 ".
  item += ' ';
  printItem(item);
}

void TextConsole::putCharacter(std::uint8_t glyph) {
  // The wrap is put off until another character comes. Writing in column 80 leaves the cursor at
  // 81, so filling the last row does not scroll it by itself.
  if (screen_.cursorColumn > kColumns) newLine();
  putCell(screen_.cursorRow, screen_.cursorColumn, glyph);
  ++screen_.cursorColumn;
}

// Writes the cell and, in the graphics mode, the same glyph into the picture, so that the two
// agree. The cursor is not moved.
void TextConsole::putCell(int row, int column, std::uint8_t glyph) {
  screen_.cell(row, column) = Cell{glyph, attr_};
  if (screen_.mode == ScreenMode::Graphics) graphics_.paintGlyph(row, column, glyph);
}

void TextConsole::setCursor(int row, int column) {
  screen_.cursorRow = std::clamp(row, 1, kRows);
  // Column 81 is allowed, so that the pending state after column 80 can be set again.
  screen_.cursorColumn = std::clamp(column, 1, kColumns + 1);
}

void TextConsole::setCursorShape(CursorShape shape) { screen_.cursorShape = shape; }

void TextConsole::scrollViewport() {
  for (int row = top_; row < bottom_; ++row) {
    for (int column = 1; column <= kColumns; ++column) screen_.cell(row, column) = screen_.cell(row + 1, column);
  }
  for (int column = 1; column <= kColumns; ++column) screen_.cell(bottom_, column) = Cell{' ', attr_};
  if (screen_.mode == ScreenMode::Graphics) graphics_.scrollTextRows(top_, bottom_);
}

void TextConsole::beep() { platform_.display.beep(); }

void TextConsole::present() { platform_.display.present(screen_); }

// --- input ---

KeyEvent TextConsole::readKeyEvent() {
  // A key that has come already is read without a wait: the display is brought up to date
  // before the read that waits.
  if (!platform_.keyboard.keyAtHand()) present();
  return platform_.keyboard.read();
}

std::uint8_t TextConsole::readCode() {
  for (;;) {
    const KeyEvent key = readKeyEvent();
    if (!key.glyphOnly) return key.code;
  }
}

std::uint8_t TextConsole::readKey() {
  const Waiting waiting(*this, InputWait::of(InputWait::Kind::AnyKey));
  return readCode();
}

std::optional<KeyEvent> TextConsole::pollKey() {
  if (!platform_.keyboard.keyAtHand()) present();
  for (;;) {
    const std::optional<KeyEvent> key = platform_.keyboard.poll();
    // Ctrl+Break and glyph-only keys are consumed and passed over; the loop ends with the first
    // other key or when none is waiting.
    if (!key || !(key->isCtrlBreak() || key->glyphOnly)) return key;
  }
}

void TextConsole::waitForSpace() {
  const Waiting waiting(*this, InputWait::of(InputWait::Kind::Space));
  // Polling until a space comes is the same as reading keys until one is a space; the
  // blocking read lets a waiting program sleep.
  for (;;) {
    const KeyEvent key = readKeyEvent();
    if (key.code == ' ') return;
  }
}

char TextConsole::readChoiceKey(std::string_view keys) {
  const Waiting waiting(*this, InputWait::choice(keys));
  for (;;) {
    std::uint8_t code = readCode();
    // Letters are compared as capitals, so 's' finds 'S'. The caller must therefore give its
    // letters as capitals; a small letter in keys would never match.
    if (code >= 'a' && code <= 'z') code = static_cast<std::uint8_t>(code - 'a' + 'A');
    if (code != 0 && keys.find(static_cast<char>(code)) != std::string_view::npos) return static_cast<char>(code);
  }
}

float TextConsole::inputNumber(std::string_view prompt) {
  for (;;) {
    // The prompt is written character by character, so it starts at the cursor and wraps at column
    // 80 instead of moving whole to the next row as printItem would.
    for (const char c : prompt) putCharacter(static_cast<std::uint8_t>(c));
    const std::string line = LineEditor(*this).readLine();
    newLine();
    const ParsedNumber parsed = parseNumber(line);
    switch (parsed.outcome) {
      case ParsedNumber::Outcome::Value:
        screen_.lastNumber = parsed.value;
        return parsed.value;
      // These two outcomes print their own message first and then share the request to type again:
      // "40000%" gives "Overflow", "1.5%" gives "Type mismatch". The loop then repeats the prompt.
      case ParsedNumber::Outcome::Overflow:
      case ParsedNumber::Outcome::TypeMismatch:
        newLine();
        printText(parsed.outcome == ParsedNumber::Outcome::Overflow ? "Overflow" : "Type mismatch");
        [[fallthrough]];
      case ParsedNumber::Outcome::Refused:
        newLine();
        printText("Redo from start");
        newLine();
        break;
    }
  }
}

float TextConsole::secondsSinceMidnight() {
  // The clock may wait for its next tick, so the display is brought up to date first.
  present();
  const TimeOfDay t = platform_.clock.now();
  // The largest count, 8639999, is below 2^24, so the conversion to float is exact and only the
  // division rounds.
  const int hundredths = ((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths;
  return static_cast<float>(hundredths) / 100.0f;
}

// --- graphics mode ---

void TextConsole::setViewport(PixelPoint corner1, PixelPoint corner2, std::optional<std::uint8_t> fill,
                              std::optional<std::uint8_t> border) {
  // The graphics state is asked only in the graphics mode; if it refuses the corners, the program
  // ends as it does for the wrong mode.
  if (screen_.mode != ScreenMode::Graphics || !graphics_.setViewport(corner1, corner2, fill, border)) {
    reportFatalError(kIllegalFunctionCall);
  }
}

void TextConsole::setWorldWindow(float x1, float y1, float x2, float y2) {
  if (screen_.mode != ScreenMode::Graphics || !graphics_.setWorldWindow(x1, y1, x2, y2)) {
    reportFatalError(kIllegalFunctionCall);
  }
}

void TextConsole::setTextViewport(int top, int bottom) {
  if (top < 1 || top > bottom || bottom > kRows) reportFatalError(kIllegalFunctionCall);
  top_ = top;
  bottom_ = bottom;
  screen_.cursorRow = top;
  screen_.cursorColumn = 1;
}

void TextConsole::drawLine(Point from, Point to, std::uint8_t color, std::uint16_t style) {
  if (screen_.mode != ScreenMode::Graphics) reportFatalError(kIllegalFunctionCall);
  graphics_.drawLine(from, to, color, style);
}

void TextConsole::drawLineTo(Point to, std::uint8_t color, std::uint16_t style) {
  if (screen_.mode != ScreenMode::Graphics) reportFatalError(kIllegalFunctionCall);
  graphics_.drawLineTo(to, color, style);
}

// --- command interpreter and the end ---

void TextConsole::runCommandInterpreter(std::string_view commandLine) {
  if (commandLine.size() > kMaxCommandLine) reportFatalError(kIllegalFunctionCall);
  present();
  // The pending column 81 is handed over as 80, the last real column.
  const InterpreterOutcome outcome = platform_.interpreter.run(
      commandLine, screen_.cursorRow, std::min(screen_.cursorColumn, kColumns));
  switch (outcome.status) {
    case InterpreterOutcome::Status::Ran:
      break;
    // No break is needed after these calls, since reportFatalError does not return.
    case InterpreterOutcome::Status::OutOfMemory:
      reportFatalError(kOutOfMemory);
    case InterpreterOutcome::Status::CannotStart:
      reportFatalError(kIllegalFunctionCall);
  }
  // What the interpreter left on the display is unknown here: every cell and the area around the
  // screen are the interpreter's until the program writes them, and only what it writes is shown.
  screen_.cells.fill(Cell{' ', kTextModeAttr, true});
  screen_.surroundLeftByChild = true;
  setCursor(outcome.cursorRow, outcome.cursorColumn);
  // With the viewport at rows 1-24, an interpreter that ends on row 25 makes the viewport scroll
  // by one row, and the program goes on in row 24. The cells must be filled before this, so that
  // the new blank row counts as written by the program.
  if (screen_.cursorRow > bottom_) newLine();
}

void TextConsole::endProgram() {
  if (screen_.mode != kStartMode) {
    setScreenMode(kTextMode);
    present();
  }
  throw ProgramExit{kExitNormal};
}

void TextConsole::reportFatalError(int errorNumber) {
  std::string_view message = "Unprintable error";
  for (const FatalMessage& m : kFatalMessages) {
    if (m.number == errorNumber) message = m.text;
  }
  char address[16];
  // Number 5, for example, gives 0x0100 + 0x50, printed as "0C1A:0150".
  std::snprintf(address, sizeof address, "0C1A:%04X", static_cast<unsigned>(0x0100 + errorNumber * 0x10));
  fatalLineBreak();
  writeFatalText(message);
  writeFatalText(" in module ");
  writeFatalText(kModuleName);
  writeFatalText(" at address ");
  writeFatalText(address);
  fatalLineBreak();
  finishFatal(kExitFatal);
}

void TextConsole::reportBreak() {
  writeFatalText("*Break*");
  finishFatal(kExitBreak);
}

// The report goes through plain character output: glyphs at the cursor in the colors
// that the cells already have, the whole 25-row screen scrolling at the bottom.
void TextConsole::writeFatalText(std::string_view text) {
  for (const char c : text) {
    if (screen_.cursorColumn > kColumns) fatalLineBreak();
    Cell& cell = screen_.cell(screen_.cursorRow, screen_.cursorColumn);
    cell = Cell{static_cast<std::uint8_t>(c), cell.attr};
    if (screen_.mode == ScreenMode::Graphics) {
      graphics_.paintGlyph(screen_.cursorRow, screen_.cursorColumn, static_cast<std::uint8_t>(c));
    }
    ++screen_.cursorColumn;
  }
}

// Unlike newLine, this pays no heed to the text viewport: the cursor goes down to row 25, and only
// there do all 25 rows move up.
void TextConsole::fatalLineBreak() {
  screen_.cursorColumn = 1;
  if (screen_.cursorRow < kRows) {
    ++screen_.cursorRow;
    return;
  }
  std::copy(screen_.cells.begin() + kColumns, screen_.cells.end(), screen_.cells.begin());
  std::fill(screen_.cells.end() - kColumns, screen_.cells.end(), Cell{' ', kTextModeAttr});
  if (screen_.mode == ScreenMode::Graphics) graphics_.scrollTextRows(1, kRows);
}

void TextConsole::finishFatal(int status) {
  screen_.cursorShape = CursorShape::Hidden;
  // The report's pause waits for nothing (a line may have been typed when it began).
  setWait({});
  fatalLineBreak();
  writeFatalText("Hit any key to return to system");
  const float start = secondsSinceMidnight();
  for (;;) {
    float now = secondsSinceMidnight();
    // Midnight may pass during the pause: from 86399.75 to 0.25 the later time becomes 86400.25,
    // and the difference is 0.5 rather than a large negative number.
    if (now < start) now += kSecondsPerDay;
    if (now - start >= kFatalPauseSeconds) break;
  }
  // Keys typed before or during the pause are dropped, so that they cannot dismiss the report
  // before it is read.
  platform_.keyboard.flush();
  setWait(InputWait::of(InputWait::Kind::AnyKey));
  readKeyEvent();
  setWait({});
  // The last line break shows where the system goes on: the cursor, shown again as the system's
  // own, at the start of the row below the report.
  fatalLineBreak();
  screen_.cursorShape = CursorShape::Underline;
  // Leaving the graphics mode blanks the report and moves the cursor to the top left; in the text
  // mode the report stays on the screen.
  if (screen_.mode != kStartMode) setScreenMode(kTextMode);
  present();
  throw ProgramExit{status};
}

}  // namespace meridante
