// The line editor of number entry: key events in, an entry of up to 255 characters echoed by the output rules.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "console/Cell.h"
#include "console/KeyEvent.h"
#include "console/ScreenState.h"

namespace meridante {

inline constexpr std::size_t kMaxEntryLength = 255;

// What the editor reads and writes through: the cursor, the text viewport, cells, keys and what they
// wait for, the beep and the break. The console is one; the editor knows nothing else of it.
class LineConsole {
 public:
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;
  virtual int viewportTop() const = 0;
  virtual int viewportBottom() const = 0;
  virtual KeyEvent readKeyEvent() = 0;
  // What the key reads that follow wait for (the line, and the room left in it).
  virtual void setWait(InputWait wait) = 0;
  // Writes one glyph at a cell without moving the cursor.
  virtual void putCell(int row, int column, std::uint8_t glyph) = 0;
  virtual void setCursor(int row, int column) = 0;
  virtual void setCursorShape(CursorShape shape) = 0;
  // Scrolls the text viewport up by one row.
  virtual void scrollViewport() = 0;
  virtual void beep() = 0;
  // Ctrl+C or Ctrl+Break while the line is typed.
  [[noreturn]] virtual void reportBreak() = 0;

 protected:
  ~LineConsole() = default;
};

class LineEditor {
 public:
  explicit LineEditor(LineConsole& console);

  // Edits a line from the cursor until Enter and returns it; the cursor is then just
  // after the entry's last character (pending column 81 after column 80).
  std::string readLine();

  // One key; returns true when the entry is accepted. For tests and the fuzzer. A key that
  // continues an Esc (KeyEvent::continuesEsc: its sequence came split, its ESC first taken as
  // the Esc key) right after that Esc erased the entry brings the entry back, then acts.
  bool handleKey(KeyEvent key);
  const std::string& entry() const { return entry_; }
  std::size_t position() const { return position_; }
  bool insertMode() const { return insert_; }
  // How many more characters the entry takes before it refuses one: typing overwrites up to the
  // entry's end, then adds.
  std::size_t room() const { return kMaxEntryLength - (insert_ ? entry_.size() : position_); }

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
  // Notes that the entry changed from index `from` on; painted by show().
  void markChanged(std::size_t from) { changedFrom_ = std::min(changedFrom_, from); }
  // Whether the cursor stands after a last character in column 80: pending in column 81
  // of that character's row, as after printing it.
  bool cursorPending() const;
  // The screen offset of the cell that the cursor mark belongs to.
  long cursorCell() const;
  // Brings the entry's picture up to date after a key: moves the view so that the cursor
  // shows, paints what changed and places the cursor. `sizeBefore` is the entry's length
  // before the key.
  void show(std::size_t sizeBefore);
  // Paints the entry's cells of indices [from, to) that lie inside the viewport; indices
  // past the entry's end are blanked.
  void paint(std::size_t from, std::size_t to);
  // Blanks the cells inside the viewport that an entry of `length` from `start` covered.
  void blank(long start, std::size_t length);
  // Rows and columns of screen offsets, 1-based; offsets above the screen give rows < 1.
  static long rowIndex(long offset) { return offset >= 0 ? offset / kColumns : -((kColumns - 1 - offset) / kColumns); }
  static int rowOf(long offset) { return static_cast<int>(rowIndex(offset)) + 1; }
  static int columnOf(long offset) { return static_cast<int>(offset - rowIndex(offset) * kColumns) + 1; }

  static constexpr std::size_t kUnchanged = static_cast<std::size_t>(-1);

  LineConsole& console_;
  std::string entry_;
  std::size_t position_ = 0;
  bool insert_ = false;
  // Screen offset, (row - 1) * 80 + column - 1, of the cell where the entry's first
  // character stands or would stand. The viewport is a window on the entry: the start
  // may lie above it once a long entry has scrolled, and the end below it.
  long start_ = 0;
  bool startPending_ = false;  // the line began in the pending column 81
  // The first index changed by the key being handled, or kUnchanged.
  std::size_t changedFrom_ = kUnchanged;
  // What the last key, an Esc, erased.
  struct Erased {
    std::string entry;
    std::size_t position;
    bool insert;
  };
  std::optional<Erased> erasedByEsc_;
};

}  // namespace meridante
