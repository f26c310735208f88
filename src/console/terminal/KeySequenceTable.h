// The escape sequences terminals send for keys, and the PC key events they stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/KeyEvent.h"
#include "console/ScanCodes.h"

namespace meridante {

enum class SequenceIntroducer : std::uint8_t {
  Csi,           // ESC [
  Ss3,           // ESC O
  LinuxConsole,  // ESC [ [, the Linux console's F1-F5
};

// The sequence has no number (or the default 1 of the letter-final forms).
inline constexpr int kNoNumber = -1;

// xterm's modifier parameter is 1 plus these bits.
inline constexpr int kModifierShift = 1;
inline constexpr int kModifierAlt = 2;
inline constexpr int kModifierCtrl = 4;
inline constexpr int kModifierMeta = 8;  // the kitty keyboard protocol's Super
inline constexpr int kModifierKittyMeta = 32;
inline constexpr int kModifierCapsLock = 64;
inline constexpr int kNoModifier = 1;

// The key event of a complete sequence: its introducer, final byte, number (the first
// parameter of the "~" forms; in the letter-final forms a number other than 1 is the
// modifier of the older forms) and modifier parameter. Empty for sequences that name no
// key (focus reports, paste markers): those are swallowed. A sequence the table does not
// know, or a combination the PC has no code for, is the unknown key.
std::optional<KeyEvent> keyOfSequence(SequenceIntroducer introducer, char final, int number, int modifier);

// A key capability of a terminfo entry: its name, the PC key it names and xterm's modifier
// parameter for the modifiers it is pressed with.
struct KeyCapability {
  std::string name;
  PcKey key;
  int modifier;
};

// Every key capability that names a PC key: the cursor and editing keys, F1-F12 and Shift+Tab,
// the shifted forms (kLFT, kDC, kri...) and the extended ones with the modifier in their name
// (kDC5 is Ctrl+Delete, kLFT3 Alt+Left).
std::vector<KeyCapability> keyCapabilities();

// The key event of a PC key with the modifiers of xterm's parameter; the unknown key where the
// PC has no code for that combination.
KeyEvent keyWithModifier(PcKey key, int modifier);

// A string that a terminal's entry names, and the key it is.
struct EntryKey {
  std::string bytes;
  KeyEvent key;
  bool operator==(const EntryKey&) const = default;
};

}  // namespace meridante
