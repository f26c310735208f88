// Keys reported as a key code and modifiers (the kitty keyboard protocol, xterm's modifyOtherKeys) as PC key events.
#pragma once

#include <string>
#include <vector>

#include "console/KeyEvent.h"

namespace meridante {

// One key report: CSI code:shifted ; modifier:event ; text u in the kitty keyboard protocol,
// CSI 27 ; modifier ; code ~ from xterm's modifyOtherKeys.
struct KittyKey {
  char32_t code = 0;     // the key: the Unicode character of its plain press, or a functional key
  char32_t shifted = 0;  // the character with Shift, when the terminal tells it (0: not told)
  int modifier = 1;      // 1 plus the modifier bits
  int event = 1;         // 1 press, 2 repeat, 3 release
  std::u32string text;   // the text the key types, when the terminal tells it
};

// The PC key events of one report: none for a release, a modifier or lock key alone, or a key
// the PC ignores; the unknown key for a key the PC does not have (F13 and above).
std::vector<KeyEvent> keyEventsOfKittyKey(const KittyKey& key);

}  // namespace meridante
