// The command interpreter of an installation without one: its clear and its notice.
#include "console/NoCommandInterpreter.h"

#include <algorithm>

namespace meridante {
namespace {

// Answers a command line without running a program, by editing a private copy of the screen. The
// last presented screen is copied at each run, changed for a clear or for an empty command line,
// then shown, and the resulting cursor goes back to the caller.
constexpr std::string_view kClearScreen = "cls";
// Light grey on black: the terminal's own colors, which a program started from the
// console gets.
constexpr std::uint8_t kDefaultAttr = 0x07;

}  // namespace

void NoCommandInterpreter::present(const ScreenState& screen) {
  // Only the address is kept, so the screen must still exist at the next run, which reads its
  // contents as they are then.
  shown_ = &screen;
  base_.display.present(screen);
}

InterpreterOutcome NoCommandInterpreter::run(std::string_view commandLine, int cursorRow, int cursorColumn) {
  InterpreterOutcome outcome{InterpreterOutcome::Status::Ran, cursorRow, cursorColumn};
  if (shown_ != nullptr) screen_ = *shown_;
  screen_.cursorRow = std::clamp(cursorRow, 1, kRows);
  screen_.cursorColumn = std::clamp(cursorColumn, 1, kColumns);
  screen_.cursorShape = CursorShape::Underline;
  if (commandLine == kClearScreen) {
    screen_.cells.fill(Cell{' ', kDefaultAttr});
    screen_.pixels.clear();
    screen_.clearAttr = kDefaultAttr;
    screen_.cursorRow = 1;
    screen_.cursorColumn = 1;
  } else if (commandLine.empty()) {
    write(kNotice);
    screen_.wait = InputWait::of(InputWait::Kind::AnyKey);
    base_.display.present(screen_);
    base_.keyboard.read();
    screen_.wait = {};
    lineBreak();
  } else {
    // Any other command leaves display and cursor alone, yet still reports Ran.
    return outcome;
  }
  base_.display.present(screen_);
  outcome.cursorRow = screen_.cursorRow;
  outcome.cursorColumn = screen_.cursorColumn;
  return outcome;
}

void NoCommandInterpreter::write(std::string_view text) {
  for (const char c : text) {
    // Wrapping waits for the next character: text ending in column 80 leaves the cursor at 81
    // without scrolling.
    if (screen_.cursorColumn > kColumns) lineBreak();
    screen_.cell(screen_.cursorRow, screen_.cursorColumn) = Cell{static_cast<std::uint8_t>(c), kDefaultAttr};
    ++screen_.cursorColumn;
  }
}

void NoCommandInterpreter::lineBreak() {
  screen_.cursorColumn = 1;
  if (screen_.cursorRow < kRows) {
    ++screen_.cursorRow;
    return;
  }
  // The ranges overlap, which a forward copy allows because the destination starts first.
  std::copy(screen_.cells.begin() + kColumns, screen_.cells.end(), screen_.cells.begin());
  std::fill(screen_.cells.end() - kColumns, screen_.cells.end(), Cell{' ', kDefaultAttr});
}

}  // namespace meridante
