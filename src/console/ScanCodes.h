// The PC keyboard's scan codes: the keys without a character, alone and with Shift, Ctrl or Alt, as one table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace meridante {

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

// PC scan codes of keys pressed with Shift, Ctrl or Alt.
namespace modified_scan {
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
inline constexpr std::uint8_t kShiftTab = 0x0F;
inline constexpr std::uint8_t kCtrlTab = 0x94;
inline constexpr std::uint8_t kAltTab = 0xA5;
inline constexpr std::uint8_t kAltEscape = 0x01;
inline constexpr std::uint8_t kAltBackspace = 0x0E;
inline constexpr std::uint8_t kAltEnter = 0x1C;
inline constexpr std::uint8_t kAltDigitRowFirst = 0x78;  // Alt+1-9, 0, -, = are 0x78-0x83
inline constexpr std::uint8_t kAltEquals = 0x83;

}  // namespace modified_scan

// The keys without a character, one row of kPcKeyScanCodes each.
enum class PcKey : std::uint8_t {
  Up, Down, Right, Left, Home, End, Insert, Delete, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, BackTab,
};
inline constexpr std::size_t kPcKeyCount = static_cast<std::size_t>(PcKey::BackTab) + 1;

// A key's scan code alone and with each modifier.
struct ScanCodes {
  std::uint8_t plain = 0;
  std::uint8_t shift = 0;
  std::uint8_t ctrl = 0;
  std::uint8_t alt = 0;
};

namespace detail {

// F1-F10 have their codes in four runs of ten.
constexpr ScanCodes functionKeyCodes(int offset) {
  const auto o = static_cast<std::uint8_t>(offset);
  return {static_cast<std::uint8_t>(scan::kF1 + o), static_cast<std::uint8_t>(modified_scan::kShiftF1 + o),
          static_cast<std::uint8_t>(modified_scan::kCtrlF1 + o), static_cast<std::uint8_t>(modified_scan::kAltF1 + o)};
}

}  // namespace detail

// In the order of PcKey. Shift with a grey cursor key gives the key's own code on the PC.
inline constexpr std::array<ScanCodes, kPcKeyCount> kPcKeyScanCodes = [] {
  using namespace modified_scan;
  std::array<ScanCodes, kPcKeyCount> codes{{
      {scan::kUp, scan::kUp, kCtrlUp, kAltUp},
      {scan::kDown, scan::kDown, kCtrlDown, kAltDown},
      {scan::kRight, scan::kRight, scan::kCtrlRight, kAltRight},
      {scan::kLeft, scan::kLeft, scan::kCtrlLeft, kAltLeft},
      {scan::kHome, scan::kHome, scan::kCtrlHome, kAltHome},
      {scan::kEnd, scan::kEnd, scan::kCtrlEnd, kAltEnd},
      {scan::kInsert, scan::kInsert, kCtrlInsert, kAltInsert},
      {scan::kDelete, scan::kDelete, kCtrlDelete, kAltDelete},
      {scan::kPageUp, scan::kPageUp, scan::kCtrlPageUp, kAltPageUp},
      {scan::kPageDown, scan::kPageDown, scan::kCtrlPageDown, kAltPageDown},
  }};
  for (int i = 0; i < 10; ++i) {
    codes[static_cast<std::size_t>(PcKey::F1) + static_cast<std::size_t>(i)] = detail::functionKeyCodes(i);
  }
  codes[static_cast<std::size_t>(PcKey::F11)] = {scan::kF11, kShiftF11, kCtrlF11, kAltF11};
  codes[static_cast<std::size_t>(PcKey::F12)] = {scan::kF12, kShiftF12, kCtrlF12, kAltF12};
  codes[static_cast<std::size_t>(PcKey::BackTab)] = {kShiftTab, kShiftTab, kCtrlTab, kAltTab};
  return codes;
}();

constexpr const ScanCodes& scanCodesOf(PcKey key) { return kPcKeyScanCodes[static_cast<std::size_t>(key)]; }

}  // namespace meridante
