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

// The entry never exceeds 255 characters, the cursor stays on the screen, nothing outside the
// text viewport changes, and the cells of the entry always show it: on the full text screen
// every cell of the viewport holds the entry's character at its place or a blank, nothing left
// over.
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

// On the full screen (24 rows: an entry of 255 characters never scrolls its own start away) the
// cursor stands at the insert position, so the entry starts that many cells before it, and every
// other cell of the viewport is blank (the console started blank). Checks the cells from the
// entry's start to as far as an entry reaches, or with `everywhere` the whole viewport.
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
  // The first two bytes choose the text band and where the entry starts.
  const bool band = data[0] & 1;
  if (band) {
    console.setScreenMode(kGraphicsMode);
    console.setTextViewport(23, 24);
  }
  const int top = console.viewportTop();
  const int bottom = console.viewportBottom();
  console.setCursor(top + data[1] % (bottom - top + 1), 1 + data[1] / 3 % 81);
  const ScreenState before = console.screen();
  LineEditor editor(console);
  try {
    // A zero byte and the byte after it are an extended key; any other byte a character.
    for (std::size_t i = 2; i < size; ++i) {
      KeyEvent key = KeyEvent::character(data[i]);
      if (data[i] == 0) {
        if (++i == size) break;
        key = KeyEvent{0, data[i]};
      }
      if (editor.handleKey(key)) break;
      if (editor.entry().size() > kMaxEntryLength || editor.position() > editor.entry().size()) std::abort();
      const ScreenState& now = console.screen();
      if (now.cursorRow < top || now.cursorRow > bottom || now.cursorColumn < 1 || now.cursorColumn > 80) std::abort();
      // After each key the cells that the entry can reach; at the end every cell.
      if (!band && !showsOnlyTheEntry(now, editor, top, bottom, false)) std::abort();
    }
  } catch (const ProgramExit&) {
    // Ctrl+C and Ctrl+Break end the program through the report, which may write anywhere.
    return 0;
  }
  const ScreenState& after = console.screen();
  if (!band && !showsOnlyTheEntry(after, editor, top, bottom, true)) std::abort();
  for (int row = 1; row <= kRows; ++row) {
    if (row >= top && row <= bottom) continue;
    for (int column = 1; column <= kColumns; ++column) {
      if (!(after.cell(row, column) == before.cell(row, column))) std::abort();
    }
  }
  return 0;
}
