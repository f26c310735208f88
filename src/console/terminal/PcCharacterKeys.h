// The PC keyboard's character keys: their scan codes, their shifted characters, and Alt and Ctrl with them.
#pragma once

#include <optional>

#include "console/KeyEvent.h"

namespace meridante {

// Alt with the key that types c, as the PC reports it: letters (either case, and the Brazilian
// keyboard's ç) give their key's scan code, the digit row "1" to "=" gives 0x78-0x83, the other
// punctuation keys give their own scan codes, whether c is the key's plain or shifted character;
// Enter, Backspace (BS or DEL), Tab and Esc give their Alt codes. Alt+Space stays a space. Empty
// for every other character: the PC has no Alt code for it.
std::optional<KeyEvent> altKeyOf(char32_t c);

// The character that Shift gives with the key whose plain character is c (the US layout the PC's
// scan codes are named after: "1" gives "!", "a" gives "A"); c itself when Shift changes nothing.
char32_t shiftedCharacterOf(char32_t c);

// Ctrl with the key whose plain character is c, as the PC reports it: letters and "[", "\", "]"
// give their control codes, "6" gives 30 and "-" gives 31, "2" gives Ctrl+@ (an extended key),
// Space stays a space. Empty for the keys that the PC ignores with Ctrl.
std::optional<KeyEvent> ctrlKeyOf(char32_t c);

}  // namespace meridante
