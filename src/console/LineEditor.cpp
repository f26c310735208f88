// The line editor: key table, editing operations and echo.
#include "console/LineEditor.h"

#include <algorithm>
#include <array>
#include <utility>

namespace meridante {

namespace {

constexpr std::uint8_t kEnterCode = 13;
constexpr std::uint8_t kBackspaceCode = 8;
constexpr std::uint8_t kTabCode = 9;
constexpr std::uint8_t kEscCode = 27;
constexpr std::size_t kTabWidth = 8;

bool isWordCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

}  // namespace

LineEditor::LineEditor(LineConsole& console) : console_(console) { begin(); }

void LineEditor::begin() {
  entry_.clear();
  position_ = 0;
  insert_ = false;
  changedFrom_ = kUnchanged;
  erasedByEsc_.reset();
  startPending_ = console_.cursorColumn() > kColumns;
  start_ = static_cast<long>(console_.cursorRow() - 1) * kColumns + console_.cursorColumn() - 1;
}

LineEditor::Action LineEditor::actionOf(KeyEvent key) {
  using A = Action;
  if (key.isCtrlBreak()) return A::Break;
  // A typed glyph of the control range enters as that character.
  if (key.glyphOnly) return A::Type;
  if (key.isExtended()) {
    static constexpr std::array<std::pair<std::uint8_t, Action>, 11> kExtended = {{
        {scan::kDelete, A::Delete},      {scan::kLeft, A::Left},           {scan::kRight, A::Right},
        {scan::kHome, A::Home},          {scan::kEnd, A::End},             {scan::kCtrlLeft, A::WordLeft},
        {scan::kCtrlRight, A::WordRight}, {scan::kCtrlEnd, A::DeleteToEnd}, {scan::kInsert, A::ToggleInsert},
        {scan::kF11, A::Nothing},        {scan::kF12, A::Nothing},
    }};
    for (const auto& [code, action] : kExtended) {
      if (code == key.scan) return action;
    }
    if (key.scan >= scan::kF1 && key.scan <= scan::kF10) return A::Nothing;
    return A::Refuse;
  }
  // Control codes 0-31; every other code is a character to enter.
  static constexpr std::array<Action, 32> kControl = {
      A::Refuse,       // 0
      A::Type,         // Ctrl+A enters its code
      A::WordLeft,     // Ctrl+B
      A::Break,        // Ctrl+C
      A::Type,         // Ctrl+D
      A::DeleteToEnd,  // Ctrl+E
      A::WordRight,    // Ctrl+F
      A::Refuse,       // Ctrl+G
      A::Backspace,    // Ctrl+H, Backspace
      A::Tab,          // Ctrl+I, Tab
      A::Nothing,      // Ctrl+J
      A::Home,         // Ctrl+K
      A::Refuse,       // Ctrl+L
      A::Accept,       // Ctrl+M, Enter
      A::End,          // Ctrl+N
      A::Type,         // Ctrl+O
      A::Type,         // Ctrl+P
      A::Type,         // Ctrl+Q
      A::ToggleInsert, // Ctrl+R
      A::Type,         // Ctrl+S
      A::Refuse,       // Ctrl+T: no function-key line in this console
      A::Erase,        // Ctrl+U
      A::Type,         // Ctrl+V
      A::Type,         // Ctrl+W
      A::Type,         // Ctrl+X
      A::Type,         // Ctrl+Y
      A::Type,         // Ctrl+Z
      A::Erase,        // Esc
      A::Right,        // Ctrl+backslash
      A::Left,         // Ctrl+]
      A::Refuse,       // Ctrl+^
      A::Refuse,       // Ctrl+_
  };
  static_assert(kControl[kEnterCode] == A::Accept && kControl[kBackspaceCode] == A::Backspace &&
                kControl[kTabCode] == A::Tab && kControl[kEscCode] == A::Erase);
  return key.code < kControl.size() ? kControl[key.code] : A::Type;
}

std::string LineEditor::readLine() {
  begin();
  show(0);
  for (;;) {
    console_.setWait(InputWait::line(static_cast<int>(room())));
    if (handleKey(console_.readKeyEvent())) break;
  }
  console_.setWait({});
  // Leave the cursor just after the entry, as printing it would have.
  position_ = entry_.size();
  show(entry_.size());
  console_.setCursorShape(CursorShape::Hidden);
  return entry_;
}

bool LineEditor::handleKey(KeyEvent key) {
  const Action action = actionOf(key);
  const std::size_t sizeBefore = entry_.size();
  std::optional<Erased> erased = std::exchange(erasedByEsc_, std::nullopt);
  if (key.continuesEsc && erased) {
    entry_ = std::move(erased->entry);
    position_ = erased->position;
    insert_ = erased->insert;
    markChanged(0);
  }
  switch (action) {
    case Action::Type:
      if (!enterCharacter(key.code)) console_.beep();
      break;
    case Action::Accept:
      insert_ = false;
      return true;
    case Action::Backspace:
      if (position_ > 0) {
        --position_;
        removeRange(position_, 1);
      } else if (!entry_.empty()) {
        removeRange(0, 1);
      }
      break;
    case Action::Delete:
      if (position_ < entry_.size()) removeRange(position_, 1);
      break;
    case Action::Erase:
      if (key.code == kEscCode) erasedByEsc_ = Erased{entry_, position_, insert_};
      insert_ = false;
      position_ = 0;
      removeRange(0, entry_.size());
      break;
    case Action::Left:
      insert_ = false;
      if (position_ > 0) --position_;
      break;
    case Action::Right:
      insert_ = false;
      if (position_ < entry_.size()) {
        ++position_;
      } else if (!enterCharacter(' ')) {
        console_.beep();
      }
      break;
    case Action::Home:
      insert_ = false;
      position_ = 0;
      break;
    case Action::End:
      insert_ = false;
      position_ = entry_.size();
      break;
    case Action::WordLeft:
      insert_ = false;
      while (position_ > 0 && !isWordCharacter(entry_[position_ - 1])) --position_;
      while (position_ > 0 && isWordCharacter(entry_[position_ - 1])) --position_;
      break;
    case Action::WordRight:
      insert_ = false;
      while (position_ < entry_.size() && isWordCharacter(entry_[position_])) ++position_;
      while (position_ < entry_.size() && !isWordCharacter(entry_[position_])) ++position_;
      break;
    case Action::DeleteToEnd:
      insert_ = false;
      removeRange(position_, entry_.size() - position_);
      break;
    case Action::ToggleInsert:
      insert_ = !insert_;
      break;
    case Action::Tab: {
      const std::size_t spaces = kTabWidth - position_ % kTabWidth;
      for (std::size_t i = 0; i < spaces; ++i) {
        if (!enterCharacter(' ')) {
          console_.beep();
          break;
        }
      }
      break;
    }
    case Action::Break:
      console_.reportBreak();
      break;  // not reached: the program ends
    case Action::Nothing:
      if (key.code == 10) insert_ = false;  // Ctrl+J
      break;
    case Action::Refuse:
      console_.beep();
      break;
  }
  show(sizeBefore);
  return false;
}

bool LineEditor::enterCharacter(std::uint8_t c) {
  const char ch = static_cast<char>(c);
  if (position_ < entry_.size() && !insert_) {
    entry_[position_] = ch;
  } else {
    if (entry_.size() >= kMaxEntryLength) return false;
    entry_.insert(entry_.begin() + static_cast<std::ptrdiff_t>(position_), ch);
  }
  markChanged(position_);
  ++position_;
  return true;
}

void LineEditor::removeRange(std::size_t from, std::size_t count) {
  if (count == 0) return;
  entry_.erase(from, count);
  markChanged(from);
}

bool LineEditor::cursorPending() const {
  return position_ == entry_.size() && (!entry_.empty() || startPending_) &&
         columnOf(start_ + static_cast<long>(position_)) == 1;
}

long LineEditor::cursorCell() const {
  return start_ + static_cast<long>(position_) - (cursorPending() ? 1 : 0);
}

// The view follows the cursor, as printing would: what lies below the viewport's bottom
// row is brought up by scrolling, as far as keeps the cursor and the character just
// written in view; a cursor that has gone above the top row (the start of a long entry
// scrolled away) brings the entry down again, repainted, the cells it leaves blanked.
void LineEditor::show(std::size_t sizeBefore) {
  const int top = console_.viewportTop();
  const int bottom = console_.viewportBottom();
  const long cursor = cursorCell();
  long keep = cursor;
  if (changedFrom_ < entry_.size()) keep = std::min(keep, start_ + static_cast<long>(changedFrom_));
  const long last = std::max(cursor, start_ + static_cast<long>(entry_.size()) - 1);
  const int up = std::max(rowOf(cursor) - bottom, std::min(rowOf(last) - bottom, rowOf(keep) - top));
  // Cells of removed characters are blanked where they now stand: in place, or moved up
  // by the scroll.
  std::size_t paintFrom = changedFrom_;
  std::size_t paintTo = std::max(entry_.size(), sizeBefore);
  if (up > 0) {
    for (int i = 0; i < up; ++i) console_.scrollViewport();
    start_ -= static_cast<long>(up) * kColumns;
    paintFrom = 0;  // rows scrolled in from below show the entry's cells there
  } else if (rowOf(cursor) < top) {
    blank(start_, sizeBefore);
    start_ += static_cast<long>(top - rowOf(cursor)) * kColumns;
    paintFrom = 0;
    paintTo = entry_.size();
  }
  if (paintFrom != kUnchanged) paint(paintFrom, paintTo);
  changedFrom_ = kUnchanged;

  const long at = cursorCell();
  console_.setCursor(rowOf(at), cursorPending() ? kColumns + 1 : columnOf(at));
  console_.setCursorShape(insert_ ? CursorShape::Block : CursorShape::Underline);
}

void LineEditor::paint(std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    const long at = start_ + static_cast<long>(i);
    const int row = rowOf(at);
    if (row < console_.viewportTop() || row > console_.viewportBottom()) continue;
    console_.putCell(row, columnOf(at), i < entry_.size() ? static_cast<std::uint8_t>(entry_[i]) : ' ');
  }
}

void LineEditor::blank(long start, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const long at = start + static_cast<long>(i);
    const int row = rowOf(at);
    if (row >= console_.viewportTop() && row <= console_.viewportBottom()) console_.putCell(row, columnOf(at), ' ');
  }
}

}  // namespace meridante
