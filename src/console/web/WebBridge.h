// The page around the program: what the compiled program asks of the page's script, and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/Platform.h"

namespace meridante::page {

// Hands bytes to the page's terminal, in order.
void write(std::string_view bytes);
// Hands a frame's bytes to the page's terminal; the page notes when the terminal has drawn it
// (the first one marks the start-up as done).
void writeFrame(std::string_view bytes);
// Gives the browser control until the page has input, or timeoutMs have passed (never, when
// negative); true when there is input. Nothing runs meanwhile: the wait is a promise.
bool waitForInput(int timeoutMs);
// The bytes typed since the last call, consumed.
std::string takeInput();
// A monotonic time in milliseconds.
std::int64_t nowMs();
// The browser's local time of day.
TimeOfDay localTime();
// Gives the browser control for about ms milliseconds.
void sleep(int ms);
// Shows width x height pixels (0 black, 1 white, row by row) over the screen's top rows, or
// takes them off.
void showPicture(const std::uint8_t* pixels, int width, int height);
void hidePicture();

}  // namespace meridante::page
