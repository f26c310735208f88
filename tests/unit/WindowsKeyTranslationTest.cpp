// The Windows console's key records as PC key events: characters, control codes, cursor keys, function keys, Alt.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "console/ScanCodes.h"
#include "console/windows/WindowsKeyTranslation.h"

namespace meridante {
namespace {

using namespace console_keys;

// One record, given alone to a new translator, and the key it must give. Cases that depend on
// earlier records, such as digits typed under Alt, need the record lists of the second test.
struct KeyCase {
  std::string name;
  ConsoleKeyRecord record;
  // std::nullopt means the record gives no key at all, as for a release or Shift alone. That
  // differs from KeyEvent::unknown(), which is a key press that arrives but has no code, as for
  // "€".
  std::optional<KeyEvent> expected;
};

// Virtual key and scan code are both std::uint16_t, so the compiler accepts them swapped. 0x0D,
// for one, is the virtual key of Enter and also the scan code of "=". A state of 0 means no
// modifier held and no enhanced key.
ConsoleKeyRecord down(std::uint16_t virtualKey, std::uint16_t scanCode, char16_t character, std::uint32_t state = 0) {
  return ConsoleKeyRecord{true, virtualKey, scanCode, character, state};
}

// A release carries the same values as its press and differs only in the first field. The state
// holds the modifiers still down, so Alt's own release is built with 0.
ConsoleKeyRecord up(std::uint16_t virtualKey, std::uint16_t scanCode, char16_t character, std::uint32_t state = 0) {
  return ConsoleKeyRecord{false, virtualKey, scanCode, character, state};
}

// The code is a byte of the code page, not a Unicode value: u'ç' in a record is expected as 0x87.
KeyEvent ch(std::uint8_t code) { return KeyEvent::character(code); }
// For keys without a character. The code may be the key's own scan code, as for F1 or Alt+X, or
// another one that stands for the key with its modifier, as for Ctrl+Left.
KeyEvent ext(std::uint8_t scanCode) { return KeyEvent::extended(scanCode); }

// Virtual-key codes and scan codes as the console reports them on a PC keyboard.
constexpr std::uint16_t kVkA = 0x41, kScanA = 0x1E;
constexpr std::uint16_t kVkX = 0x58, kScanX = 0x2D;
constexpr std::uint16_t kVk1 = 0x31, kScan1 = 0x02;
// "1" and "=" are the two ends of the digit row, scan codes 0x02 to 0x0D. With Alt both move up by
// 0x76: 0x02 becomes 0x78 and 0x0D becomes 0x83. Letters do not move: Alt+X stays 0x2D.
constexpr std::uint16_t kVkEquals = 0xBB, kScanEquals = 0x0D;
constexpr std::uint16_t kVkSpace = 0x20, kScanSpace = 0x39;
constexpr std::uint16_t kVkReturn = 0x0D, kScanReturn = 0x1C;
constexpr std::uint16_t kVkBack = 0x08, kScanBack = 0x0E;
constexpr std::uint16_t kScanTab = 0x0F;
// The grey keys and the keypad's share these virtual keys and their scan codes. Only kEnhanced in
// the state tells them apart, which decides whether Alt+Up is a move or a digit 8.
constexpr std::uint16_t kVkLeft = 0x25, kVkUp = 0x26, kVkEnd = 0x23, kVkDelete = 0x2E;
constexpr std::uint16_t kVkShift = 0x10, kScanShift = 0x2A;
constexpr std::uint16_t kVkCapital = 0x14, kScanCapital = 0x3A;
constexpr std::uint16_t kScanCancel = 0x46;
constexpr std::uint16_t kScanAlt = 0x38;
constexpr std::uint16_t kVkOem = 0xBA, kScanOem = 0x27;  // the key of ç on a Brazilian layout

TEST(WindowsKeyTranslationTest, RecordsBecomeTheKeysOfAPcKeyboard) {
  const std::vector<KeyCase> cases = {
      {"a letter", down(kVkA, kScanA, u'a'), ch('a')},
      {"its release", up(kVkA, kScanA, u'a'), std::nullopt},
      {"a Portuguese letter in code page 860", down(kVkOem, kScanOem, u'ç'), ch(0x87)},
      {"a capital with an accent", down(kVkA, kScanA, u'Á', kShift), ch(0x86)},
      {"a character outside the code page is refused", down(kVkA, kScanA, u'€', kRightAlt | kLeftCtrl),
       KeyEvent::unknown()},
      // Typed, "♥" and "§" are characters, never Ctrl+C and Ctrl+U.
      {"a glyph of the control range", down(kVkOem, kScanOem, u'♥'), KeyEvent::typedCharacter(3)},
      {"another", down(kVkOem, kScanOem, u'§', kShift), KeyEvent::typedCharacter(0x15)},
      {"AltGr gives the layout's character", down(kVkOem, kScanOem, u'/', kRightAlt | kLeftCtrl), ch('/')},
      {"Ctrl+A is code 1, not its picture", down(kVkA, kScanA, u'\x01', kLeftCtrl), ch(1)},
      {"Ctrl+C is code 3", down(0x43, 0x2E, u'\x03', kRightCtrl), ch(3)},
      {"Enter", down(kVkReturn, kScanReturn, u'\r'), ch(13)},
      {"Esc", down(0x1B, 0x01, u'\x1b'), ch(27)},
      {"Backspace", down(kVkBack, kScanBack, u'\b'), ch(8)},
      {"Ctrl+Backspace", down(kVkBack, kScanBack, u'\x7f', kLeftCtrl), ch(0x7F)},
      {"Tab", down(virtual_key::kTab, kScanTab, u'\t'), ch(9)},
      {"Shift+Tab", down(virtual_key::kTab, kScanTab, u'\t', kShift), ext(modified_scan::kShiftTab)},
      {"Ctrl+Tab", down(virtual_key::kTab, kScanTab, u'\t', kLeftCtrl), ext(modified_scan::kCtrlTab)},
      {"grey Left", down(kVkLeft, scan::kLeft, 0, kEnhanced), ext(scan::kLeft)},
      {"keypad Left", down(kVkLeft, scan::kLeft, 0), ext(scan::kLeft)},
      {"Shift+Left is Left", down(kVkLeft, scan::kLeft, 0, kShift | kEnhanced), ext(scan::kLeft)},
      {"Ctrl+Left", down(kVkLeft, scan::kLeft, 0, kLeftCtrl | kEnhanced), ext(scan::kCtrlLeft)},
      {"Ctrl+End", down(kVkEnd, scan::kEnd, 0, kRightCtrl | kEnhanced), ext(scan::kCtrlEnd)},
      {"Del", down(kVkDelete, scan::kDelete, 0, kEnhanced), ext(scan::kDelete)},
      {"Ctrl+Del", down(kVkDelete, scan::kDelete, 0, kLeftCtrl | kEnhanced), ext(modified_scan::kCtrlDelete)},
      {"Alt+grey Up", down(kVkUp, scan::kUp, 0, kLeftAlt | kEnhanced), ext(modified_scan::kAltUp)},
      {"Alt+keypad 8 composes, it is no move", down(kVkUp, scan::kUp, 0, kLeftAlt), std::nullopt},
      {"Alt's release alone", up(virtual_key::kMenu, kScanAlt, 0), std::nullopt},
      {"a character on Alt's release without keypad digits", up(virtual_key::kMenu, kScanAlt, u'ç'), std::nullopt},
      {"Alt+X is X's scan code", down(kVkX, kScanX, u'x', kLeftAlt), ext(kScanX)},
      {"Alt+1", down(kVk1, kScan1, u'1', kLeftAlt), ext(0x78)},
      {"Alt+=", down(kVkEquals, kScanEquals, u'=', kLeftAlt), ext(0x83)},
      {"Alt+Space stays a space", down(kVkSpace, kScanSpace, u' ', kLeftAlt), ch(' ')},
      {"F1", down(virtual_key::kF1, 0x3B, 0), ext(scan::kF1)},
      {"F10", down(virtual_key::kF10, 0x44, 0), ext(scan::kF10)},
      {"F11", down(virtual_key::kF11, 0x57, 0), ext(scan::kF11)},
      {"Shift+F1", down(virtual_key::kF1, 0x3B, 0, kShift), ext(modified_scan::kShiftF1)},
      {"Ctrl+F10", down(virtual_key::kF10, 0x44, 0, kLeftCtrl), ext(modified_scan::kCtrlF1 + 9)},
      {"Alt+F12", down(virtual_key::kF12, 0x58, 0, kLeftAlt), ext(modified_scan::kAltF12)},
      {"Ctrl+@", down(virtual_key::kDigit2, 0x03, 0, kLeftCtrl), ext(scan::kCtrlAt)},
      {"Shift alone", down(kVkShift, kScanShift, 0, kShift), std::nullopt},
      {"Caps Lock", down(kVkCapital, kScanCapital, 0), std::nullopt},
      {"Ctrl+Break comes as a control event instead", down(virtual_key::kCancel, kScanCancel, u'\x03', kLeftCtrl),
       std::nullopt},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new translator for each case, so no Alt or digit state passes from one to the next and
    // their order is free. It is also why Alt's release carrying "ç" gives nothing here: no digits
    // came before it.
    EXPECT_EQ(ConsoleKeyTranslator().translate(c.record), c.expected);
  }
}

// A character composed with Alt and the keypad's digits comes with Alt's release; a console that
// reports Alt+I's letter there too gives no second key, the letter "I" of a menu.
TEST(WindowsKeyTranslationTest, AltsReleaseGivesACharacterOnlyAfterKeypadDigitsTypedUnderIt) {
  constexpr std::uint16_t kVkI = 0x49, kScanI = 0x17;
  // These codes come with Num Lock on. With it off, the same keys come as End, Down and Up but
  // keep their scan codes: 0x4F is the keypad's 1 in both of the first two cases.
  constexpr std::uint16_t kVkNumpad1 = 0x61, kVkNumpad3 = 0x63, kVkNumpad5 = 0x65, kVkNumpad6 = 0x66;
  constexpr std::uint16_t kVkDown = 0x28;
  const ConsoleKeyRecord altDown = down(virtual_key::kMenu, kScanAlt, 0, kLeftAlt);
  // A key pressed and released with Alt held.
  auto withAlt = [](std::uint16_t virtualKey, std::uint16_t scanCode, char16_t character, std::uint32_t state = 0) {
    // The release keeps kLeftAlt because Alt is still held. It must neither add a second key nor
    // drop the digits gathered so far. The extra state is there for kEnhanced, which makes an
    // arrow a grey one.
    return std::vector<ConsoleKeyRecord>{down(virtualKey, scanCode, character, kLeftAlt | state),
                                         up(virtualKey, scanCode, character, kLeftAlt | state)};
  };
  // Joins the parts in the order given, which matters because the translator remembers what came
  // before.
  auto join = [](std::initializer_list<std::vector<ConsoleKeyRecord>> parts) {
    std::vector<ConsoleKeyRecord> records;
    for (const auto& part : parts) records.insert(records.end(), part.begin(), part.end());
    return records;
  };
  struct Case {
    std::string name;
    std::vector<ConsoleKeyRecord> records;
    std::vector<KeyEvent> keys;
  };
  // The digits spell the expected code in decimal: 135 is 0x87, 128 is 0x80 and 65 is "A". In the
  // fourth case the second altDown must forget 6 and 5, or the "i" on the last release would come
  // as a third key.
  const std::vector<Case> cases = {
      {"Alt and 1 3 5 on the keypad, Num Lock on: ç",
       join({{altDown},
             withAlt(kVkNumpad1, 0x4F, 0),
             withAlt(kVkNumpad3, 0x51, 0),
             withAlt(kVkNumpad5, 0x4C, 0),
             {up(virtual_key::kMenu, kScanAlt, u'ç')}}),
       {ch(0x87)}},
      {"Alt and 1 2 8 on the keypad, Num Lock off (End, Down, Up): Ç",
       join({{altDown},
             withAlt(kVkEnd, 0x4F, 0),
             withAlt(kVkDown, scan::kDown, 0),
             withAlt(kVkUp, scan::kUp, 0),
             {up(virtual_key::kMenu, kScanAlt, u'Ç')}}),
       {ch(0x80)}},
      {"Alt+I, its letter on Alt's release",
       join({{altDown}, withAlt(kVkI, kScanI, u'i'), {up(virtual_key::kMenu, kScanAlt, u'i')}}),
       {ext(kScanI)}},
      {"keypad digits under an earlier Alt do not count",
       join({{altDown},
             withAlt(kVkNumpad6, 0x4D, 0),
             withAlt(kVkNumpad5, 0x4C, 0),
             {up(virtual_key::kMenu, kScanAlt, u'A')},
             {altDown},
             withAlt(kVkI, kScanI, u'i'),
             {up(virtual_key::kMenu, kScanAlt, u'i')}}),
       {ch('A'), ext(kScanI)}},
      {"the grey arrows are moves, not digits",
       join({{altDown}, withAlt(kVkDown, scan::kDown, 0, kEnhanced), {up(virtual_key::kMenu, kScanAlt, u'x')}}),
       {ext(modified_scan::kAltDown)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One translator for the whole list, unlike the first test, since the digits must be
    // remembered until Alt's release.
    ConsoleKeyTranslator translator;
    std::vector<KeyEvent> keys;
    for (const ConsoleKeyRecord& record : c.records) {
      // Records that give no key leave no trace in the list, so a case checks which keys come and
      // in what order, not which record gave them.
      if (const auto key = translator.translate(record)) keys.push_back(*key);
    }
    // Comparing whole lists also catches a key too many, such as an "i" after Alt+I.
    EXPECT_EQ(keys, c.keys);
  }
}

}  // namespace
}  // namespace meridante
