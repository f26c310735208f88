// What the display must show at every wait: the mode, the 25 x 80 cells, the cursor mark and the graphics picture.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/Cell.h"
#include "console/PixelBuffer.h"

namespace meridante {

enum class ScreenMode : std::uint8_t { Text, Graphics };

enum class CursorShape : std::uint8_t { Hidden, Underline, Block };

// What the program waits for while a frame shows, for a display that offers keys of its own (a
// touch screen's) or says them (a screen reader's): nothing (it draws or pauses), any key, the
// space bar, one of a page's choice keys, or a typed line.
struct InputWait {
  enum class Kind : std::uint8_t { None, AnyKey, Space, Choice, Line };
  static constexpr std::size_t kMaxChoices = 15;

  Kind kind = Kind::None;
  // Choice: the capital letters that end the wait, in the page's order; '\0' after the last.
  std::array<char, kMaxChoices + 1> letters{};
  // Line: how many more characters the entry takes before it refuses one.
  int room = 0;

  static constexpr InputWait of(Kind kind) {
    InputWait wait;
    wait.kind = kind;
    return wait;
  }
  // The letters past kMaxChoices are left out.
  static constexpr InputWait choice(std::string_view capitals) {
    InputWait wait = of(Kind::Choice);
    for (std::size_t i = 0; i < capitals.size() && i < kMaxChoices; ++i) wait.letters[i] = capitals[i];
    return wait;
  }
  static constexpr InputWait line(int room) {
    InputWait wait = of(Kind::Line);
    wait.room = room;
    return wait;
  }

  bool operator==(const InputWait&) const = default;
};

struct ScreenState {
  ScreenMode mode = ScreenMode::Text;
  std::array<Cell, static_cast<std::size_t>(kRows) * kColumns> cells{};
  // Cursor position, 1-based; column 81 is the pending state after column 80.
  int cursorRow = 1;
  int cursorColumn = 1;
  CursorShape cursorShape = CursorShape::Hidden;
  // The attribute of the last clear: what a larger terminal shows around the 80 x 25 screen.
  std::uint8_t clearAttr = 0x07;
  // The area around the 80 x 25 screen shows what a child program left there, until the next
  // clear.
  bool surroundLeftByChild = false;
  // Counts the clears of the whole screen (a clear of every row, a change of mode), so that
  // the display can tell that everything it showed was blanked since it last looked.
  std::uint32_t wholeClears = 0;
  // What the program waits for, and the value of the last line it read as a number (the sine
  // plot's cycles as it understood them, "1E1" as 10).
  InputWait wait;
  float lastNumber = 0.0f;
  // The picture; meaningful only in the graphics mode. Text printed in that mode is
  // painted into it as well as into the cells.
  PixelBuffer pixels;

  bool operator==(const ScreenState&) const = default;

  Cell& cell(int row, int column) {
    return cells[static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1)];
  }
  const Cell& cell(int row, int column) const {
    return cells[static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1)];
  }
};

}  // namespace meridante
