// A key press as the PC keyboard reports it: a character code, or code 0 with a scan code.
#pragma once

#include <cstdint>

#include "console/ScanCodes.h"

namespace meridante {

struct KeyEvent {
  std::uint8_t code = 0;  // 1-255 (and 0 for Ctrl+@ as an extended key): the character
  std::uint8_t scan = 0;  // the scan code of an extended key (code 0); 0 with code 0 is Ctrl+Break
  // A code below 32 that stands for its glyph (typed or pasted as "♥", "§", "←"), never for
  // the control key with that code: Ctrl+C, Ctrl+U and Esc are keys, not characters.
  bool glyphOnly = false;
  // The key's sequence began with an ESC that a pause had already given as the Esc key (a link
  // that splits sequences): that Esc was no key, and whoever took it takes it back.
  bool continuesEsc = false;

  static constexpr KeyEvent character(std::uint8_t c) { return KeyEvent{c, 0}; }
  // A character typed as text: its code page byte, a glyph even where the byte is a control code.
  static constexpr KeyEvent typedCharacter(std::uint8_t c) { return KeyEvent{c, 0, c < 0x20}; }
  static constexpr KeyEvent extended(std::uint8_t scanCode) { return KeyEvent{0, scanCode}; }
  static constexpr KeyEvent ctrlBreak() { return KeyEvent{0, 0}; }
  // A key the PC keyboard has no code for, or a key sequence that broke off: an extended key
  // that no page takes, refused by the line editor.
  static constexpr KeyEvent unknown();

  constexpr bool isExtended() const { return code == 0 && scan != 0; }
  constexpr bool isCtrlBreak() const { return code == 0 && scan == 0 && !glyphOnly; }
  // Ctrl+C as a key, not a typed "♥".
  constexpr bool isCtrlC() const { return code == 3 && !glyphOnly; }
  bool operator==(const KeyEvent&) const = default;
};

constexpr KeyEvent KeyEvent::unknown() { return extended(scan::kUnknown); }

}  // namespace meridante
