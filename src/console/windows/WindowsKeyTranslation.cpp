// The Windows console's key records turned into PC key events, by tables of the PC keyboard's scan codes.
#include "console/windows/WindowsKeyTranslation.h"

#include <algorithm>
#include <array>

#include "console/CodePage860.h"
#include "console/terminal/ModifiedScanCodes.h"

namespace meridante {

namespace {

namespace ms = modified_scan;

// The cursor-block keys: the scan code alone, with Ctrl and with Alt.
struct NavigationKey {
  std::uint8_t plain;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

constexpr std::array<NavigationKey, 10> kNavigationKeys = {{
    {scan::kHome, scan::kCtrlHome, ms::kAltHome},
    {scan::kUp, ms::kCtrlUp, ms::kAltUp},
    {scan::kPageUp, scan::kCtrlPageUp, ms::kAltPageUp},
    {scan::kLeft, scan::kCtrlLeft, ms::kAltLeft},
    {scan::kRight, scan::kCtrlRight, ms::kAltRight},
    {scan::kEnd, scan::kCtrlEnd, ms::kAltEnd},
    {scan::kDown, ms::kCtrlDown, ms::kAltDown},
    {scan::kPageDown, scan::kCtrlPageDown, ms::kAltPageDown},
    {scan::kInsert, ms::kCtrlInsert, ms::kAltInsert},
    {scan::kDelete, ms::kCtrlDelete, ms::kAltDelete},
}};

// The function keys, in virtual-key order from F1: alone, with Shift, with Ctrl, with Alt.
struct FunctionKey {
  std::uint8_t plain;
  std::uint8_t shift;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

constexpr std::array<FunctionKey, 12> kFunctionKeys = [] {
  std::array<FunctionKey, 12> keys{};
  for (std::uint8_t i = 0; i < 10; ++i) {
    keys[i] = {static_cast<std::uint8_t>(scan::kF1 + i), static_cast<std::uint8_t>(ms::kShiftF1 + i),
               static_cast<std::uint8_t>(ms::kCtrlF1 + i), static_cast<std::uint8_t>(ms::kAltF1 + i)};
  }
  keys[10] = {scan::kF11, ms::kShiftF11, ms::kCtrlF11, ms::kAltF11};
  keys[11] = {scan::kF12, ms::kShiftF12, ms::kCtrlF12, ms::kAltF12};
  return keys;
}();

// The digit row, "1" to "=", has scan codes 0x02-0x0D; with Alt it gives 0x78-0x83.
constexpr std::uint16_t kDigitRowFirstScan = 0x02;
constexpr std::uint16_t kDigitRowLastScan = 0x0D;
constexpr std::uint8_t kAltDigitRowFirst = 0x78;

constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kDeleteCode = 0x7F;  // Ctrl+Backspace

std::optional<KeyEvent> characterKey(char16_t c) {
  // Control codes come through as they are: the code page shows them as pictures, but a
  // typed Ctrl+A is the code 1, not the glyph.
  if (c < kFirstPrintable || c == kDeleteCode) return KeyEvent::character(static_cast<std::uint8_t>(c));
  if (const auto byte = codePage860Byte(static_cast<char32_t>(c))) return KeyEvent::character(*byte);
  return std::nullopt;
}

std::optional<KeyEvent> altCharacterKey(std::uint16_t scanCode) {
  if (scanCode >= kDigitRowFirstScan && scanCode <= kDigitRowLastScan) {
    return KeyEvent::extended(static_cast<std::uint8_t>(kAltDigitRowFirst + (scanCode - kDigitRowFirstScan)));
  }
  // A PC reports Alt with any other character key as the key's own scan code.
  if (scanCode == 0 || scanCode > 0xFF) return std::nullopt;
  return KeyEvent::extended(static_cast<std::uint8_t>(scanCode));
}

}  // namespace

std::optional<KeyEvent> translateConsoleKey(const ConsoleKeyRecord& record) {
  using namespace console_keys;
  if (!record.keyDown) {
    // A character composed with Alt and the numeric keypad arrives with the release of Alt.
    if (record.virtualKey == virtual_key::kMenu && record.character != 0) return characterKey(record.character);
    return std::nullopt;
  }
  if (record.virtualKey == virtual_key::kCancel) return std::nullopt;

  const bool alt = (record.controlKeys & (kLeftAlt | kRightAlt)) != 0;
  const bool ctrl = (record.controlKeys & (kLeftCtrl | kRightCtrl)) != 0;
  const bool shift = (record.controlKeys & kShift) != 0;

  if (record.virtualKey >= virtual_key::kF1 && record.virtualKey <= virtual_key::kF12) {
    const FunctionKey& key = kFunctionKeys[record.virtualKey - virtual_key::kF1];
    return KeyEvent::extended(alt ? key.alt : ctrl ? key.ctrl : shift ? key.shift : key.plain);
  }

  if (record.virtualKey == virtual_key::kTab && (alt || ctrl || shift)) {
    return KeyEvent::extended(alt ? ms::kAltTab : ctrl ? ms::kCtrlTab : ms::kShiftTab);
  }

  if (record.character != 0) {
    // Alt together with Ctrl is AltGr on keyboards that have it: a character of the layout.
    // Alt+Space stays a space, as on the PC.
    if (alt && !ctrl && record.character != u' ') return altCharacterKey(record.scanCode);
    return characterKey(record.character);
  }

  if (ctrl && record.virtualKey == virtual_key::kDigit2) return KeyEvent::extended(scan::kCtrlAt);

  const auto navigation = std::find_if(kNavigationKeys.begin(), kNavigationKeys.end(),
                                       [&](const NavigationKey& key) { return key.plain == record.scanCode; });
  if (navigation == kNavigationKeys.end()) return std::nullopt;
  if (alt) {
    // Alt with the keypad's keys composes a character code; only the grey keys are moves.
    if ((record.controlKeys & kEnhanced) == 0) return std::nullopt;
    return KeyEvent::extended(navigation->alt);
  }
  return KeyEvent::extended(ctrl ? navigation->ctrl : navigation->plain);
}

}  // namespace meridante
