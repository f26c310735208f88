// Fuzzes the line editor with any key sequence: the entry never exceeds 255 characters,
// the cursor stays on the screen, nothing outside the text viewport changes, and the
// cells of the entry always show it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "console/LineEditor.h"
#include "console/ProgramExit.h"
#include "console/TextConsole.h"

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
      // The character under the cursor is the entry's character at the insert position
      // (in the two-row band a long entry's start may have scrolled away).
      if (!band && editor.position() < editor.entry().size() &&
          now.cell(now.cursorRow, now.cursorColumn).glyph != static_cast<std::uint8_t>(editor.entry()[editor.position()])) {
        std::abort();
      }
    }
  } catch (const ProgramExit&) {
    // Ctrl+C and Ctrl+Break end the program through the report, which may write anywhere.
    return 0;
  }
  const ScreenState& after = console.screen();
  for (int row = 1; row <= kRows; ++row) {
    if (row >= top && row <= bottom) continue;
    for (int column = 1; column <= kColumns; ++column) {
      if (!(after.cell(row, column) == before.cell(row, column))) std::abort();
    }
  }
  return 0;
}
