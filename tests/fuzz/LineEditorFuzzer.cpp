// Fuzzes the line editor with any key sequence against the invariants of the entry and the screen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/LineEditor.h"
#include "console/ProgramExit.h"
#include "console/TextConsole.h"

// The entry never exceeds 255 characters, the cursor stays inside the text viewport, nothing
// outside the viewport changes, and the cells of the entry always show it: every cell of the
// viewport that the entry covers, counted back from the cursor, holds the entry's character and
// every other cell is blank (the console started blank), whatever the viewport's size.
namespace {

using namespace meridante;

class NullDisplay : public Display {
 public:
  void present(const ScreenState&) override {}
  void beep() override {}
};
class NoKeys : public Keyboard {
 public:
  std::optional<KeyEvent> poll() override { return std::nullopt; }
  KeyEvent read() override { return KeyEvent::character('x'); }
  void flush() override {}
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
    if (screen.cell(static_cast<int>(at / kColumns) + 1, static_cast<int>(at % kColumns) + 1).glyph != expected) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  NullDisplay display;
  NoKeys keys;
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
  try {
    // A zero byte and the byte after it are an extended key; 0xFE marks the next key as one that
    // continues the Esc before it (its sequence came split); any other byte is a character.
    for (std::size_t i = 2; i < size; ++i) {
      const bool late = data[i] == 0xFE;
      if (late && ++i == size) break;
      KeyEvent key = KeyEvent::character(data[i]);
      if (data[i] == 0) {
        if (++i == size) break;
        key = KeyEvent{0, data[i]};
      }
      key.continuesEsc = late;
      if (editor.handleKey(key)) break;
      if (editor.entry().size() > kMaxEntryLength || editor.position() > editor.entry().size()) std::abort();
      const ScreenState& now = console.screen();
      if (now.cursorRow < top || now.cursorRow > bottom || now.cursorColumn < 1 || now.cursorColumn > 81) std::abort();
      if (now.cursorColumn == 81 && editor.position() != editor.entry().size()) std::abort();
      // After each key the cells that the entry can reach; at the end every cell.
      if (!showsOnlyTheEntry(now, editor, top, bottom, false)) std::abort();
    }
  } catch (const ProgramExit&) {
    // Ctrl+C and Ctrl+Break end the program through the report, which may write anywhere.
    return 0;
  }
  const ScreenState& after = console.screen();
  if (!showsOnlyTheEntry(after, editor, top, bottom, true)) std::abort();
  for (int row = 1; row <= kRows; ++row) {
    if (row >= top && row <= bottom) continue;
    for (int column = 1; column <= kColumns; ++column) {
      if (!(after.cell(row, column) == before.cell(row, column))) std::abort();
    }
  }
  return 0;
}
