// The kitty keyboard protocol's key codes: the functional keys' table and the character keys with their modifiers.
#include "console/terminal/KittyKeys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "console/CodePage860.h"
#include "console/terminal/KeySequenceTable.h"
#include "console/ScanCodes.h"
#include "console/terminal/PcCharacterKeys.h"

namespace meridante {

namespace {

using namespace modified_scan;

constexpr int kReleaseEvent = 3;

constexpr char32_t kTab = 9;
constexpr char32_t kEnter = 13;
constexpr char32_t kEscape = 27;
constexpr char32_t kBackspace = 127;
constexpr std::uint8_t kBackspaceCode = 8;
constexpr std::uint8_t kLineFeedCode = 10;  // Ctrl+Enter on the PC

// The protocol's functional keys live in the private use area from here.
constexpr char32_t kFirstFunctional = 57344;
constexpr char32_t kLastPrivateUse = 63743;
// F13-F35: keys the PC keyboard does not have.
constexpr char32_t kF13 = 57376;
constexpr char32_t kF35 = 57398;
// The keypad: digits 0-9, then its other character keys in this order.
constexpr char32_t kKeypad0 = 57399;
constexpr char32_t kKeypadDecimal = 57409;
constexpr std::array<char32_t, 8> kKeypadCharacters = {'.', '/', '*', '-', '+', kEnter, '=', ','};

// A functional key that has a legacy sequence, as that sequence.
struct LegacyForm {
  char32_t code;
  char final;
  int number;
};
// The cursor block and F1-F12 under their own codes (terminals send these in the legacy forms,
// but the codes name them too), then the keypad's left, right, up, down, page up, page down,
// home, end, insert, delete and begin (no key).
// clang-format off
constexpr auto kLegacyForms = std::to_array<LegacyForm>({
    {57348, '~', 2}, {57349, '~', 3}, {57350, 'D', kNoNumber}, {57351, 'C', kNoNumber}, {57352, 'A', kNoNumber},
    {57353, 'B', kNoNumber}, {57354, '~', 5}, {57355, '~', 6}, {57356, 'H', kNoNumber}, {57357, 'F', kNoNumber},
    {57364, '~', 11}, {57365, '~', 12}, {57366, '~', 13}, {57367, '~', 14}, {57368, '~', 15}, {57369, '~', 17},
    {57370, '~', 18}, {57371, '~', 19}, {57372, '~', 20}, {57373, '~', 21}, {57374, '~', 23}, {57375, '~', 24},
    {57417, 'D', kNoNumber}, {57418, 'C', kNoNumber}, {57419, 'A', kNoNumber}, {57420, 'B', kNoNumber},
    {57421, '~', 5}, {57422, '~', 6}, {57423, 'H', kNoNumber}, {57424, 'F', kNoNumber},
    {57425, '~', 2}, {57426, '~', 3}, {57427, 'E', kNoNumber},
});
// clang-format on
// Esc, Enter, Tab and Backspace under their own codes.
constexpr char32_t kFunctionalEscape = 57344;
constexpr char32_t kFunctionalBackspace = 57347;

bool isLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char32_t otherCase(char32_t c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c - 'A' + 'a'; }

void appendCharacter(char32_t c, std::vector<KeyEvent>& keys) {
  // A character that code page 860 lacks has no key code: refused, as when typed as UTF-8.
  const auto byte = codePage860Byte(c);
  keys.push_back(byte ? KeyEvent::typedCharacter(*byte) : KeyEvent::unknown());
}

// Enter, Tab, Backspace and Esc with their modifiers, as the PC reports them.
std::optional<KeyEvent> controlKeyOf(char32_t code, bool shift, bool alt, bool ctrl) {
  switch (code) {
    case kEnter:
      if (alt) return KeyEvent::extended(kAltEnter);
      return KeyEvent::character(ctrl ? kLineFeedCode : static_cast<std::uint8_t>(kEnter));
    case kTab:
      if (alt) return KeyEvent::extended(kAltTab);
      if (ctrl) return KeyEvent::extended(kCtrlTab);
      if (shift) return KeyEvent::extended(kShiftTab);
      return KeyEvent::character(static_cast<std::uint8_t>(kTab));
    case kBackspace:
      if (alt) return KeyEvent::extended(kAltBackspace);
      return KeyEvent::character(kBackspaceCode);
    case kEscape:
      if (alt) return KeyEvent::extended(kAltEscape);
      return KeyEvent::character(static_cast<std::uint8_t>(kEscape));
    default:
      return std::nullopt;
  }
}

}  // namespace

std::vector<KeyEvent> keyEventsOfKittyKey(const KittyKey& key) {
  std::vector<KeyEvent> keys;
  if (key.event == kReleaseEvent) return keys;
  const int bits = std::max(key.modifier - 1, 0);
  const bool shift = (bits & kModifierShift) != 0;
  const bool alt = (bits & (kModifierAlt | kModifierMeta | kModifierKittyMeta)) != 0;
  const bool ctrl = (bits & kModifierCtrl) != 0;
  const bool capsLock = (bits & kModifierCapsLock) != 0;

  char32_t code = key.code;
  if (code >= kKeypad0 && code < kKeypad0 + 10) {
    code = '0' + (code - kKeypad0);
  } else if (code >= kKeypadDecimal && code < kKeypadDecimal + kKeypadCharacters.size()) {
    code = kKeypadCharacters[code - kKeypadDecimal];
  }
  if (code >= kFunctionalEscape && code <= kFunctionalBackspace) {
    constexpr std::array<char32_t, 4> kControlKeys = {kEscape, kEnter, kTab, kBackspace};
    code = kControlKeys[code - kFunctionalEscape];
  }
  const auto legacy =
      std::find_if(kLegacyForms.begin(), kLegacyForms.end(), [&](const LegacyForm& f) { return f.code == code; });
  if (legacy != kLegacyForms.end()) {
    if (const auto k = keyOfSequence(SequenceIntroducer::Csi, legacy->final, legacy->number, key.modifier))
      keys.push_back(*k);
    return keys;
  }
  if (code >= kF13 && code <= kF35) {
    keys.push_back(KeyEvent::unknown());
    return keys;
  }
  // The lock keys, Print Screen, Pause, Menu, the media keys and the modifier keys alone: the
  // PC reports none of them.
  if (code >= kFirstFunctional && code <= kLastPrivateUse) return keys;

  if (const auto control = controlKeyOf(code, shift, alt, ctrl)) {
    keys.push_back(*control);
    return keys;
  }
  if (code < 0x20 || code == kBackspace) {
    keys.push_back(KeyEvent::unknown());
    return keys;
  }
  if (alt || ctrl) {
    if (alt && ctrl) {
      keys.push_back(KeyEvent::unknown());  // the PC has no code for Ctrl+Alt with a character key
    } else if (alt) {
      const char32_t typed = shift ? (key.shifted != 0 ? key.shifted : shiftedCharacterOf(code)) : code;
      keys.push_back(altKeyOf(typed).value_or(KeyEvent::unknown()));
    } else if (const auto k = ctrlKeyOf(code)) {
      keys.push_back(*k);
    }
    return keys;
  }
  if (!key.text.empty()) {
    for (char32_t c : key.text) appendCharacter(c, keys);
    return keys;
  }
  char32_t typed = code;
  if (shift) typed = key.shifted != 0 ? key.shifted : shiftedCharacterOf(code);
  if (capsLock && isLetter(typed)) typed = otherCase(typed);
  appendCharacter(typed, keys);
  return keys;
}

}  // namespace meridante
