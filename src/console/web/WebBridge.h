// The page around the program: what the compiled program asks of the page's script, and nothing else.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "console/KeyEvent.h"
#include "console/Platform.h"
#include "console/ScreenState.h"

namespace meridante::page {

// Hands the page a frame to draw, as one description: the page reads the cells and, in the
// graphics mode, the pixels straight from the program's memory during the call, with the cursor,
// what the program waits for and the last number it read. `full`: the page's picture is
// unknown, draw every cell; `picture`: the graphics mode's pixels changed.
void showFrame(const ScreenState& frame, bool full, bool picture);
// Gives the browser control until the page has keys, or timeoutMs have passed (never, when
// negative); true when there are keys. Nothing runs meanwhile: the wait is a promise.
bool waitForKeys(int timeoutMs);
// Appends the keys that the page made of the keyboard, the touch keys and pasted text since
// the last call, consumed.
void takeKeys(std::vector<KeyEvent>& keys);
// The page's beep: a short tone and a flash of the screen's border.
void beep();
// Tells the page which screen runs: its name for files, its name as said, and the names of its
// choices (UTF-8), one for each of `letters` (capitals), in the same order.
void screen(std::string_view file, std::string_view spoken, std::string_view letters,
            const std::vector<std::string_view>& choiceNames);
// Shows the closing line below the screen (UTF-8), with the text cursor hidden; an empty line
// takes it off.
void closingLine(std::string_view text);
// A monotonic time in milliseconds.
std::int64_t nowMs();
// The browser's local time of day.
TimeOfDay localTime();
// Gives the browser control for about ms milliseconds.
void sleep(int ms);

}  // namespace meridante::page
