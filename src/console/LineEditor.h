// The line editor of number entry: a state machine over key events that keeps an entry
// of at most 255 characters and echoes every change through the console's output rules.
#pragma once

#include <cstdint>
#include <string>

#include "console/KeyEvent.h"

namespace meridante {

class TextConsole;

inline constexpr std::size_t kMaxEntryLength = 255;

class LineEditor {
 public:
  explicit LineEditor(TextConsole& console);

  // Edits a line from the cursor until Enter and returns it; the cursor is then just
  // after the entry's last character (pending column 81 after column 80).
  std::string readLine();

  // One key; returns true when the entry is accepted. For tests and the fuzzer.
  bool handleKey(KeyEvent key);
  const std::string& entry() const { return entry_; }
  std::size_t position() const { return position_; }
  bool insertMode() const { return insert_; }

 private:
  enum class Action : std::uint8_t {
    Type, Accept, Backspace, Delete, Erase, Left, Right, Home, End, WordLeft, WordRight,
    DeleteToEnd, ToggleInsert, Tab, Break, Nothing, Refuse,
  };
  static Action actionOf(KeyEvent key);
  // An empty entry in overwrite mode at the cursor.
  void begin();

  bool enterCharacter(std::uint8_t c);
  void removeRange(std::size_t from, std::size_t count);
  // Redraws the entry from index `from` and blanks `freed` cells after its end.
  void redraw(std::size_t from, std::size_t freed);
  void placeCursor();
  // Scrolls the text viewport until the screen offset is on or above its bottom row.
  void reveal(long offset);
  int rowOf(long offset) const { return static_cast<int>(offset / 80) + 1; }
  int columnOf(long offset) const { return static_cast<int>(offset % 80) + 1; }

  TextConsole& console_;
  std::string entry_;
  std::size_t position_ = 0;
  bool insert_ = false;
  long start_ = 0;  // screen offset of the entry's first character: (row - 1) * 80 + column - 1
  bool startPending_ = false;
};

}  // namespace meridante
