// The Windows console's key records turned into PC key events, by tables of the PC keyboard's scan codes.
#include "console/windows/WindowsKeyTranslation.h"

#include <algorithm>
#include <array>
#include <utility>

#include "console/CodePage860.h"
#include "console/ScanCodes.h"

namespace meridante {

namespace {

namespace ms = modified_scan;

// The cursor-block keys, the rows of the scan code table from Up to PageDown.
constexpr PcKey kFirstNavigationKey = PcKey::Up;
constexpr PcKey kLastNavigationKey = PcKey::PageDown;

const ScanCodes* navigationKeyOf(std::uint16_t scanCode) {
  for (auto k = static_cast<std::size_t>(kFirstNavigationKey); k <= static_cast<std::size_t>(kLastNavigationKey); ++k) {
    if (kPcKeyScanCodes[k].plain == scanCode) return &kPcKeyScanCodes[k];
  }
  return nullptr;
}

// The digit row, "1" to "=", has scan codes 0x02-0x0D; with Alt it gives 0x78-0x83.
constexpr std::uint16_t kDigitRowFirstScan = 0x02;
constexpr std::uint16_t kDigitRowLastScan = 0x0D;

constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kDeleteCode = 0x7F;  // Ctrl+Backspace

KeyEvent characterKey(char16_t c) {
  // Control codes come through as they are: a typed Ctrl+A is the code 1. A typed character
  // whose glyph the code page has in the control range ("♥") is that character, never the
  // control key; one that the code page lacks is refused.
  if (c < kFirstPrintable || c == kDeleteCode) return KeyEvent::character(static_cast<std::uint8_t>(c));
  if (const auto byte = codePage860Byte(static_cast<char32_t>(c))) return KeyEvent::typedCharacter(*byte);
  return KeyEvent::unknown();
}

// The numeric keypad's digits, 7 8 9 / 4 5 6 / 1 2 3 / 0, whatever Num Lock makes of them: their
// scan codes without the flag of the grey keys that share some of them.
constexpr std::array<std::uint16_t, 10> kKeypadDigitScans = {0x47, 0x48, 0x49, 0x4B, 0x4C,
                                                             0x4D, 0x4F, 0x50, 0x51, 0x52};

bool isKeypadDigit(const ConsoleKeyRecord& record) {
  return (record.controlKeys & console_keys::kEnhanced) == 0 &&
         std::find(kKeypadDigitScans.begin(), kKeypadDigitScans.end(), record.scanCode) != kKeypadDigitScans.end();
}

std::optional<KeyEvent> altCharacterKey(std::uint16_t scanCode) {
  if (scanCode >= kDigitRowFirstScan && scanCode <= kDigitRowLastScan) {
    return KeyEvent::extended(static_cast<std::uint8_t>(ms::kAltDigitRowFirst + (scanCode - kDigitRowFirstScan)));
  }
  // A PC reports Alt with any other character key as the key's own scan code.
  if (scanCode == 0 || scanCode > 0xFF) return std::nullopt;
  return KeyEvent::extended(static_cast<std::uint8_t>(scanCode));
}

}  // namespace

std::optional<KeyEvent> ConsoleKeyTranslator::translate(const ConsoleKeyRecord& record) {
  using namespace console_keys;
  const bool alt = (record.controlKeys & (kLeftAlt | kRightAlt)) != 0;
  const bool ctrl = (record.controlKeys & (kLeftCtrl | kRightCtrl)) != 0;
  const bool shift = (record.controlKeys & kShift) != 0;

  if (record.virtualKey == virtual_key::kMenu) {
    // A character composed with Alt and the numeric keypad arrives with the release of Alt.
    const bool composed = std::exchange(altKeypadDigits_, false);
    if (!record.keyDown && composed && record.character != 0) return characterKey(record.character);
    return std::nullopt;
  }
  if (!record.keyDown) return std::nullopt;
  if (record.virtualKey == virtual_key::kCancel) return std::nullopt;
  if (alt && !ctrl && isKeypadDigit(record)) {
    // A digit of a character code being composed: the character comes with Alt's release.
    altKeypadDigits_ = true;
    return std::nullopt;
  }

  if (record.virtualKey >= virtual_key::kF1 && record.virtualKey <= virtual_key::kF12) {
    const ScanCodes& key =
        scanCodesOf(static_cast<PcKey>(static_cast<int>(PcKey::F1) + (record.virtualKey - virtual_key::kF1)));
    return KeyEvent::extended(alt ? key.alt : ctrl ? key.ctrl : shift ? key.shift : key.plain);
  }

  if (record.virtualKey == virtual_key::kTab && (alt || ctrl || shift)) {
    const ScanCodes& backTab = scanCodesOf(PcKey::BackTab);
    return KeyEvent::extended(alt ? backTab.alt : ctrl ? backTab.ctrl : backTab.shift);
  }

  if (record.character != 0) {
    // Alt together with Ctrl is AltGr on keyboards that have it: a character of the layout.
    // Alt+Space stays a space, as on the PC.
    if (alt && !ctrl && record.character != u' ') return altCharacterKey(record.scanCode);
    return characterKey(record.character);
  }

  if (ctrl && record.virtualKey == virtual_key::kDigit2) return KeyEvent::extended(scan::kCtrlAt);

  const ScanCodes* navigation = navigationKeyOf(record.scanCode);
  if (navigation == nullptr) return std::nullopt;
  if (alt) {
    // Alt with the keypad's other keys (the decimal point) composes nothing and moves nothing;
    // only the grey keys are moves.
    if ((record.controlKeys & kEnhanced) == 0) return std::nullopt;
    return KeyEvent::extended(navigation->alt);
  }
  return KeyEvent::extended(ctrl ? navigation->ctrl : navigation->plain);
}

}  // namespace meridante
