// A key press as the PC keyboard reports it: a character code, or code 0 with a scan code.
#pragma once

#include <cstdint>

namespace meridante {

struct KeyEvent {
  std::uint8_t code = 0;  // 1-255 (and 0 for Ctrl+@ as an extended key): the character
  std::uint8_t scan = 0;  // the scan code of an extended key (code 0); 0 with code 0 is Ctrl+Break

  static constexpr KeyEvent character(std::uint8_t c) { return KeyEvent{c, 0}; }
  static constexpr KeyEvent extended(std::uint8_t scanCode) { return KeyEvent{0, scanCode}; }
  static constexpr KeyEvent ctrlBreak() { return KeyEvent{0, 0}; }
  // A key the PC keyboard has no code for, or a key sequence that broke off: an extended key
  // that no page takes, refused by the line editor.
  static constexpr KeyEvent unknown();

  constexpr bool isExtended() const { return code == 0 && scan != 0; }
  constexpr bool isCtrlBreak() const { return code == 0 && scan == 0; }
  bool operator==(const KeyEvent&) const = default;
};

// PC scan codes of the keys without a character.
namespace scan {
inline constexpr std::uint8_t kCtrlAt = 0x03;
inline constexpr std::uint8_t kF1 = 0x3B;  // F1-F10 are 0x3B-0x44
inline constexpr std::uint8_t kF10 = 0x44;
inline constexpr std::uint8_t kF11 = 0x85;
inline constexpr std::uint8_t kF12 = 0x86;
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPageUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPageDown = 0x51;
inline constexpr std::uint8_t kInsert = 0x52;
inline constexpr std::uint8_t kDelete = 0x53;
inline constexpr std::uint8_t kCtrlLeft = 0x73;
inline constexpr std::uint8_t kCtrlRight = 0x74;
inline constexpr std::uint8_t kCtrlEnd = 0x75;
inline constexpr std::uint8_t kCtrlPageDown = 0x76;
inline constexpr std::uint8_t kCtrlHome = 0x77;
inline constexpr std::uint8_t kCtrlPageUp = 0x84;
// Alt+letter: the scan code of the letter's key.
inline constexpr std::uint8_t kAltA = 0x1E;
inline constexpr std::uint8_t kAltZ = 0x2C;
// No key of the PC keyboard has this scan code.
inline constexpr std::uint8_t kUnknown = 0xFF;
}  // namespace scan

constexpr KeyEvent KeyEvent::unknown() { return extended(scan::kUnknown); }

}  // namespace meridante
