// The PC's character keys as a table of plain character, shifted character and scan code.
#include "console/terminal/PcCharacterKeys.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "console/ScanCodes.h"

namespace meridante {

namespace {

using namespace modified_scan;

// Turns a character held with Alt or Ctrl into the key event the PC reports, and finds the
// character Shift gives. Letters index a scan code table, punctuation is searched for in a table
// of keys, and the remaining characters go through a switch. An empty result leaves the choice to
// the caller: keyEventsOfKittyKey reports the unknown key for Alt but nothing for Ctrl. The tables
// are constant, so the functions share no changing state and need no call order.
struct CharacterKey {
  char plain;
  char shifted;
  std::uint8_t scan;
};

// The keys of the digit row and the punctuation keys.
constexpr std::array<CharacterKey, 21> kPunctuationKeys = {{
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05},  {'5', '%', 0x06}, {'6', '^', 0x07},
    {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},  {'-', '_', 0x0C}, {'=', '+', 0x0D},
    {'[', '{', 0x1A}, {']', '}', 0x1B}, {';', ':', 0x27}, {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B},
    {',', '<', 0x33}, {'.', '>', 0x34}, {'/', '?', 0x35},
}};

// The digit row, scan codes 0x02 ("1") to 0x0D ("="), has Alt codes of its own.
constexpr std::uint8_t kDigitRowFirst = 0x02;
constexpr std::uint8_t kDigitRowLast = 0x0D;
// Both runs must have the same length for the offset in altKeyOf to hold: 0x78 + (0x0D - 0x02) =
// 0x83.
static_assert(kAltDigitRowFirst + (kDigitRowLast - kDigitRowFirst) == kAltEquals);

// The PC scan codes of the letter keys A-Z.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};
// The table is indexed by the letter's distance from A, so it must stay in alphabetical order, not
// keyboard order; this checks its two ends.
static_assert(kLetterScanCodes.front() == scan::kAltA && kLetterScanCodes.back() == scan::kAltZ);

// Where the Brazilian keyboard has ç: the key right of L.
constexpr std::uint8_t kCedillaScan = 0x27;
// Shares scan code 0x27 with the table's ";" key, so Alt with either one gives the same event.
constexpr char32_t kCedilla = U'ç';
constexpr char32_t kCapitalCedilla = U'Ç';

constexpr char32_t kBackspace = 0x08;
constexpr char32_t kTab = 0x09;
constexpr char32_t kCarriageReturn = 0x0D;
constexpr char32_t kEscape = 0x1B;
constexpr char32_t kDelete = 0x7F;

constexpr std::uint8_t kCtrlCaret = 30;
constexpr std::uint8_t kCtrlUnderscore = 31;
constexpr std::uint8_t kControlMask = 0x1F;

bool isLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }

const CharacterKey* punctuationKeyOf(char32_t c) {
  const auto found = std::find_if(kPunctuationKeys.begin(), kPunctuationKeys.end(), [&](const CharacterKey& k) {
    // Matching both characters lets "%" and "5" find the same key.
    return static_cast<char32_t>(k.plain) == c || static_cast<char32_t>(k.shifted) == c;
  });
  return found == kPunctuationKeys.end() ? nullptr : &*found;
}

}  // namespace

std::optional<KeyEvent> altKeyOf(char32_t c) {
  if (isLower(c)) return KeyEvent::extended(kLetterScanCodes[c - 'a']);
  if (isUpper(c)) return KeyEvent::extended(kLetterScanCodes[c - 'A']);
  if (c == kCedilla || c == kCapitalCedilla) return KeyEvent::extended(kCedillaScan);
  if (const CharacterKey* key = punctuationKeyOf(c)) {
    // Digit row keys are moved to their Alt run: "5" has scan code 0x06 and gives 0x78 + 0x06 -
    // 0x02 = 0x7C. Keys above 0x0D, such as "[" at 0x1A, keep their own code.
    if (key->scan <= kDigitRowLast)
      return KeyEvent::extended(static_cast<std::uint8_t>(kAltDigitRowFirst + key->scan - kDigitRowFirst));
    return KeyEvent::extended(key->scan);
  }
  switch (c) {
    case U' ':
      return KeyEvent::character(' ');
    case kCarriageReturn:
      return KeyEvent::extended(kAltEnter);
    case kBackspace:
    case kDelete:
      return KeyEvent::extended(kAltBackspace);
    case kTab:
      return KeyEvent::extended(kAltTab);
    case kEscape:
      return KeyEvent::extended(kAltEscape);
    default:
      return std::nullopt;
  }
}

char32_t shiftedCharacterOf(char32_t c) {
  if (isLower(c)) return c - 'a' + 'A';
  if (c == kCedilla) return kCapitalCedilla;
  const CharacterKey* key = punctuationKeyOf(c);
  // A character that is already shifted comes back unchanged: "!" finds the "1" key but is not its
  // plain character.
  if (key != nullptr && static_cast<char32_t>(key->plain) == c) return static_cast<char32_t>(key->shifted);
  return c;
}

std::optional<KeyEvent> ctrlKeyOf(char32_t c) {
  if (isLower(c) || isUpper(c) || c == '[' || c == '\\' || c == ']') {
    // Keeping the low five bits makes case irrelevant: "c" (0x63) and "C" (0x43) both give 3, and
    // "[" (0x5B) gives 27.
    return KeyEvent::character(static_cast<std::uint8_t>(c & kControlMask));
  }
  switch (c) {
    // "6" and "-" need their own cases because the mask would give wrong codes: 22 for "6", and
    // 13, which is Enter, for "-".
    case U'6':
      return KeyEvent::character(kCtrlCaret);
    case U'-':
      return KeyEvent::character(kCtrlUnderscore);
    case U'2':
      return KeyEvent::extended(scan::kCtrlAt);
    case U' ':
      return KeyEvent::character(' ');
    default:
      return std::nullopt;
  }
}

}  // namespace meridante
