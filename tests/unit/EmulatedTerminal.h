// A libvterm terminal for the tests: shows what a real terminal makes of the bytes sent.
#pragma once

#include <vterm.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "Latin1Terminal.h"
#include "console/Utf8.h"

namespace meridante {

class EmulatedTerminal {
 public:
  // latin1: an ISO 8859-1 terminal with the DEC special graphics set, not a UTF-8 one.
  EmulatedTerminal(int rows, int columns, bool latin1 = false) : vt_(vterm_new(rows, columns)), latin1_(latin1) {
    vterm_set_utf8(vt_, latin1 ? 0 : 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = &EmulatedTerminal::onTermProp;
    callbacks_.sb_pushline = &EmulatedTerminal::onPushLine;
    callbacks_.damage = &EmulatedTerminal::onDamage;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
    vterm_output_set_callback(
        vt_,
        [](const char* bytes, std::size_t size, void* user) {
          static_cast<EmulatedTerminal*>(user)->answers_.append(bytes, size);
        },
        this);
  }
  ~EmulatedTerminal() { vterm_free(vt_); }
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  void write(std::string_view bytes) {
    if (latin1_) {
      test::writeLatin1(vt_, bytes);
    } else {
      vterm_input_write(vt_, bytes.data(), bytes.size());
    }
  }
  void resize(int rows, int columns) { vterm_set_size(vt_, rows, columns); }

  // Row and column from 1.
  VTermScreenCell cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
    return c;
  }
  char32_t glyph(int row, int column) const {
    const char32_t c = cell(row, column).chars[0];
    return c == 0 ? U' ' : c;
  }
  // The text of a row as UTF-8, trailing blanks removed.
  std::string rowText(int row, int columns) const {
    std::string text;
    for (int c = 1; c <= columns; ++c) {
      appendUtf8(text, glyph(row, c));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Cursor position, from 1.
  int cursorRow() const { return cursorPosition().row + 1; }
  int cursorColumn() const { return cursorPosition().col + 1; }
  bool cursorVisible() const { return cursorVisible_; }
  int cursorShape() const { return cursorShape_; }
  bool cursorBlinks() const { return cursorBlinks_; }
  // Lines scrolled off the top: must stay 0, the renderer never scrolls.
  int scrolledLines() const { return scrolledLines_; }
  // What the terminal answered to queries since the last call.
  std::string takeAnswers() { return std::exchange(answers_, {}); }
  // While set, told of each region of cells that the bytes written change, erases included.
  std::function<void(const VTermRect&)> damaged;
  // What the terminal sends for a key in the modes it is in now (cursor keys, keypad).
  std::string keySends(VTermKey key) {
    const std::string answers = takeAnswers();
    vterm_keyboard_key(vt_, key, VTERM_MOD_NONE);
    return std::exchange(answers_, answers);
  }

 private:
  VTermPos cursorPosition() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  static int onTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<EmulatedTerminal*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape_ = value->number;
    if (prop == VTERM_PROP_CURSORBLINK) self->cursorBlinks_ = value->boolean != 0;
    return 1;
  }
  static int onDamage(VTermRect rect, void* user) {
    auto* self = static_cast<EmulatedTerminal*>(user);
    if (self->damaged) self->damaged(rect);
    return 1;
  }
  static int onPushLine(int, const VTermScreenCell*, void* user) {
    ++static_cast<EmulatedTerminal*>(user)->scrolledLines_;
    return 1;
  }

  VTerm* vt_;
  bool latin1_;
  ::VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
  int cursorShape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
  bool cursorBlinks_ = true;
  int scrolledLines_ = 0;
  std::string answers_;
};

}  // namespace meridante
