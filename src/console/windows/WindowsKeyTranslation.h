// The Windows console's key records as PC key events: plain data, no Windows header, tested on every system.
#pragma once

#include <cstdint>
#include <optional>

#include "console/KeyEvent.h"

namespace meridante {

// The fields of the console's KEY_EVENT_RECORD that decide the key.
struct ConsoleKeyRecord {
  bool keyDown = true;
  std::uint16_t virtualKey = 0;  // wVirtualKeyCode
  std::uint16_t scanCode = 0;    // wVirtualScanCode: the PC keyboard's own scan code
  char16_t character = 0;        // uChar.UnicodeChar, 0 for a key without a character
  std::uint32_t controlKeys = 0; // dwControlKeyState
};

// Bits of dwControlKeyState.
namespace console_keys {
inline constexpr std::uint32_t kRightAlt = 0x0001;
inline constexpr std::uint32_t kLeftAlt = 0x0002;
inline constexpr std::uint32_t kRightCtrl = 0x0004;
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
inline constexpr std::uint32_t kShift = 0x0010;
inline constexpr std::uint32_t kEnhanced = 0x0100;  // a grey key, not the numeric keypad's
}  // namespace console_keys

// Virtual-key codes that the translation looks at.
namespace virtual_key {
inline constexpr std::uint16_t kCancel = 0x03;  // Ctrl+Break
inline constexpr std::uint16_t kTab = 0x09;
inline constexpr std::uint16_t kMenu = 0x12;    // Alt
inline constexpr std::uint16_t kDigit2 = 0x32;  // with Ctrl: Ctrl+@
inline constexpr std::uint16_t kF1 = 0x70;      // F1-F12 are 0x70-0x7B
inline constexpr std::uint16_t kF10 = 0x79;
inline constexpr std::uint16_t kF11 = 0x7A;
inline constexpr std::uint16_t kF12 = 0x7B;
}  // namespace virtual_key

// The key events of the console's records, one record at a time, in the order the console gives
// them. A character composed with Alt and the numeric keypad's digits comes with the release of
// Alt; the translator notes those digits, so that another release of Alt that carries a character
// (a console that reports Alt+I's letter there) gives nothing.
class ConsoleKeyTranslator {
 public:
  // The key event that a record gives, if any: key releases and the modifier and lock keys alone
  // give none; a character outside code page 860 is the unknown key. Ctrl+Break gives none either:
  // the console reports it as a control event, not as a key.
  std::optional<KeyEvent> translate(const ConsoleKeyRecord& record);

 private:
  // Keypad digits were typed since Alt went down.
  bool altKeypadDigits_ = false;
};

}  // namespace meridante
