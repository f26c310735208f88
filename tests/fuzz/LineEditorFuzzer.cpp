// Fuzzes the line editor through readLine, as number entry calls it, with any keys: the entry and the screen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/LineEditor.h"
#include "console/ProgramExit.h"
#include "console/TextConsole.h"

// Whenever the editor waits for a key, and once it has returned the line: the entry never exceeds
// 255 characters, the cursor stays inside the text viewport, nothing outside the viewport
// changes, the cursor mark is an underline (a block in insert mode) while a line is typed and
// hidden after it, and the cells of the entry show it: every cell of the viewport that the entry covers,
// counted back from the cursor, holds the entry's character and every other cell is blank (the
// console started blank), whatever the viewport's size. The line returned is the entry.
namespace {

using namespace meridante;

class NullDisplay : public Display {
 public:
  void present(const ScreenState&) override {}
  void beep() override {}
};
class StillClock : public Clock {
 public:
  TimeOfDay now() override { return {0, 0, ticks_ / 100 % 60, ticks_++ % 100}; }

 private:
  int ticks_ = 0;
};
class NoInterpreter : public CommandInterpreter {
 public:
  InterpreterOutcome run(std::string_view, int, int) override { return {}; }
};

// The cursor stands at the insert position (column 81, the pending state, at the next row's
// first cell), so the entry starts that many cells before it. Checks the cells from the entry's
// start to as far as an entry reaches, or with `everywhere` the whole viewport.
bool showsOnlyTheEntry(const ScreenState& screen, const LineEditor& editor, int top, int bottom, bool everywhere) {
  const std::string& entry = editor.entry();
  const long start = static_cast<long>(screen.cursorRow - 1) * kColumns + screen.cursorColumn - 1 -
                     static_cast<long>(editor.position());
  long from = static_cast<long>(top - 1) * kColumns;
  long to = static_cast<long>(bottom) * kColumns;
  if (!everywhere) {
    from = std::max(from, start);
    to = std::min(to, start + static_cast<long>(kMaxEntryLength) + 1);
  }
  for (long at = from; at < to; ++at) {
    const long index = at - start;
    const std::uint8_t expected = index >= 0 && index < static_cast<long>(entry.size())
                                      ? static_cast<std::uint8_t>(entry[static_cast<std::size_t>(index)])
                                      : ' ';
    if (screen.cell(static_cast<int>(at / kColumns) + 1, static_cast<int>(at % kColumns) + 1).glyph != expected) {
      return false;
    }
  }
  return true;
}

// The fuzzer's bytes as keys: a zero byte and the byte after it are an extended key (Ctrl+Break
// when that is zero too); 0xFE marks the next key as one that continues the Esc before it (its
// sequence came split), 0xFD the next byte as a typed character (a glyph of the control range,
// never a control key); any other byte is a character. Once they run out, Enter. Before each key
// but the first, the screen is checked as the editor left it to wait.
class ScriptedKeys : public Keyboard {
 public:
  ScriptedKeys(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  void watch(const TextConsole& console, const LineEditor& editor) {
    console_ = &console;
    editor_ = &editor;
    top_ = console.viewportTop();
    bottom_ = console.viewportBottom();
  }

  std::optional<KeyEvent> poll() override { return std::nullopt; }
  KeyEvent read() override {
    // After Ctrl+C or Ctrl+Break the fatal report waits for a key; it may write anywhere.
    if (broke_) return KeyEvent::character('x');
    if (given_++ > 0) checkWaitingScreen();
    const KeyEvent key = nextKey();
    broke_ = key.isCtrlC() || key.isCtrlBreak();
    return key;
  }
  void flush() override {}

 private:
  KeyEvent nextKey() {
    bool late = false;
    bool typed = false;
    for (; at_ < size_; ++at_) {
      if (data_[at_] == 0xFE) {
        late = true;
      } else if (data_[at_] == 0xFD) {
        typed = true;
      } else {
        break;
      }
    }
    if (at_ >= size_) return KeyEvent::character('\r');
    KeyEvent key = KeyEvent::character(data_[at_++]);
    if (typed) {
      key = KeyEvent::typedCharacter(key.code);
    } else if (key.code == 0) {
      key = KeyEvent{0, at_ < size_ ? data_[at_++] : std::uint8_t{0}};
    }
    key.continuesEsc = late;
    return key;
  }

  void checkWaitingScreen() const {
    const LineEditor& editor = *editor_;
    if (editor.entry().size() > kMaxEntryLength || editor.position() > editor.entry().size()) std::abort();
    const ScreenState& now = console_->screen();
    if (now.cursorRow < top_ || now.cursorRow > bottom_ || now.cursorColumn < 1 || now.cursorColumn > 81) std::abort();
    if (now.cursorColumn == 81 && editor.position() != editor.entry().size()) std::abort();
    if (now.cursorShape != (editor.insertMode() ? CursorShape::Block : CursorShape::Underline)) std::abort();
    // While it waits, the cells that the entry can reach; at the end every cell.
    if (!showsOnlyTheEntry(now, editor, top_, bottom_, false)) std::abort();
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  int given_ = 0;
  bool broke_ = false;
  const TextConsole* console_ = nullptr;
  const LineEditor* editor_ = nullptr;
  int top_ = 1;
  int bottom_ = kRows - 1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  NullDisplay display;
  ScriptedKeys keys(data + 2, size - 2);
  StillClock clock;
  NoInterpreter interpreter;
  TextConsole console(Platform{display, keys, clock, interpreter});
  // The first byte chooses the mode and the viewport: the full text screen, the sine plot's
  // band, or any band of rows; the second where the entry starts.
  const int choice = data[0] % 4;
  if (choice > 0) console.setScreenMode(kGraphicsMode);
  if (choice == 1) console.setTextViewport(23, 24);
  if (choice >= 2) {
    const int top = 1 + data[0] / 4 % kRows;
    console.setTextViewport(top, top + data[0] / 4 / kRows % (kRows - top + 1));
  }
  const int top = console.viewportTop();
  const int bottom = console.viewportBottom();
  console.setCursor(top + data[1] % (bottom - top + 1), 1 + data[1] / 3 % 81);
  const ScreenState before = console.screen();
  LineEditor editor(console);
  keys.watch(console, editor);
  std::string line;
  try {
    line = editor.readLine();
  } catch (const ProgramExit&) {
    // Ctrl+C and Ctrl+Break end the program through the report, which may write anywhere.
    return 0;
  }
  if (line != editor.entry() || editor.position() != line.size()) std::abort();
  const ScreenState& after = console.screen();
  if (after.cursorShape != CursorShape::Hidden) std::abort();
  if (!showsOnlyTheEntry(after, editor, top, bottom, true)) std::abort();
  for (int row = 1; row <= kRows; ++row) {
    if (row >= top && row <= bottom) continue;
    for (int column = 1; column <= kColumns; ++column) {
      if (!(after.cell(row, column) == before.cell(row, column))) std::abort();
    }
  }
  return 0;
}
