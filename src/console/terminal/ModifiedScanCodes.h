// PC scan codes of keys pressed with Shift, Ctrl or Alt.
#pragma once

#include <cstdint>

namespace meridante::modified_scan {

// Codes for keys held with Shift, Ctrl or Alt, which the key decoders hand to KeyEvent::extended.
// The numbers overlap ordinary characters, so 0x78 means Alt+1 only as an extended code; as a
// character it is "x". Where a run of keys has consecutive codes, its first code plus the key's
// offset gives the others.
inline constexpr std::uint8_t kShiftF1 = 0x54;  // Shift+F1-F10 are 0x54-0x5D
inline constexpr std::uint8_t kCtrlF1 = 0x5E;   // Ctrl+F1-F10 are 0x5E-0x67
inline constexpr std::uint8_t kAltF1 = 0x68;    // Alt+F1-F10 are 0x68-0x71
inline constexpr std::uint8_t kShiftF11 = 0x87;
inline constexpr std::uint8_t kShiftF12 = 0x88;
inline constexpr std::uint8_t kCtrlF11 = 0x89;
inline constexpr std::uint8_t kCtrlF12 = 0x8A;
inline constexpr std::uint8_t kAltF11 = 0x8B;
inline constexpr std::uint8_t kAltF12 = 0x8C;
inline constexpr std::uint8_t kCtrlUp = 0x8D;
inline constexpr std::uint8_t kCtrlDown = 0x91;
inline constexpr std::uint8_t kCtrlInsert = 0x92;
inline constexpr std::uint8_t kCtrlDelete = 0x93;
inline constexpr std::uint8_t kAltHome = 0x97;
inline constexpr std::uint8_t kAltUp = 0x98;
inline constexpr std::uint8_t kAltPageUp = 0x99;
inline constexpr std::uint8_t kAltLeft = 0x9B;
inline constexpr std::uint8_t kAltRight = 0x9D;
inline constexpr std::uint8_t kAltEnd = 0x9F;
inline constexpr std::uint8_t kAltDown = 0xA0;
inline constexpr std::uint8_t kAltPageDown = 0xA1;
inline constexpr std::uint8_t kAltInsert = 0xA2;
inline constexpr std::uint8_t kAltDelete = 0xA3;
// This is the Tab key's own scan code, whereas Ctrl+Tab and Alt+Tab have codes unrelated to it.
inline constexpr std::uint8_t kShiftTab = 0x0F;
inline constexpr std::uint8_t kCtrlTab = 0x94;
inline constexpr std::uint8_t kAltTab = 0xA5;
inline constexpr std::uint8_t kAltEscape = 0x01;
inline constexpr std::uint8_t kAltBackspace = 0x0E;
inline constexpr std::uint8_t kAltEnter = 0x1C;
// altKeyOf adds the key's distance from "1" to this, so "0", the tenth key, gives 0x78 + 9 = 0x81.
inline constexpr std::uint8_t kAltDigitRowFirst = 0x78;  // Alt+1-9, 0, -, = are 0x78-0x83
inline constexpr std::uint8_t kAltEquals = 0x83;

}  // namespace meridante::modified_scan
