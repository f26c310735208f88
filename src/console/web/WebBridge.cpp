// The calls into the page's script: each a few lines of JavaScript on the object the page hands the program.
#include "console/web/WebBridge.h"

#include <emscripten.h>

#include <array>
#include <cstddef>

namespace meridante::page {
namespace {

// The page gives the program an object `meridante` when it creates the module; see page.js.
EM_JS(void, jsFrame,
      (int mode, const void* cells, int cellSize, int cursorRow, int cursorColumn, int cursorShape,
       const void* pixels, unsigned wholeClears, int full, int picture),
      {
        Module.meridante.frame(HEAPU8, mode, cells, cellSize, cursorRow, cursorColumn, cursorShape, pixels,
                               wholeClears, full != 0, picture != 0);
      });

// The program is suspended at the await and resumes here with the promise's result turned into 1
// or 0.
EM_ASYNC_JS(int, jsWaitForKeys, (int timeoutMs), { return (await Module.meridante.waitForKeys(timeoutMs)) ? 1 : 0; });

EM_JS(int, jsPendingKeys, (), { return Module.meridante.pendingKeys(); });

// Writes up to `capacity` keys as (code, scan, glyphOnly) byte triples; returns how many.
EM_JS(int, jsTakeKeys, (unsigned char* out, int capacity), { return Module.meridante.takeKeys(HEAPU8, out, capacity); });

EM_JS(void, jsBeep, (), { Module.meridante.beep(); });

// Strings come as address and byte count because a string_view need not end in a zero byte; the
// UTF-8 is decoded within the call, so the page keeps no pointer into program memory.
EM_JS(void, jsScreen, (const char* name, int nameSize, const char* letters, int letterCount, int spaceBar, int typedNumber), {
  const text = (at, size) => new TextDecoder().decode(HEAPU8.subarray(at, at + size));
  Module.meridante.screen(text(name, nameSize), text(letters, letterCount), spaceBar != 0, typedNumber != 0);
});

EM_JS(void, jsClosingLine, (const char* text, int size),
      { Module.meridante.closingLine(new TextDecoder().decode(HEAPU8.subarray(text, text + size))); });

EM_JS(double, jsNowMs, (), { return performance.now(); });

// HEAP32 is indexed in 4-byte steps, hence the shift: address 1000 is element 250. One Date gives
// all four parts, so they belong to the same instant; 987 ms become 98 hundredths.
EM_JS(void, jsLocalTime, (int* out), {
  const now = new Date();
  HEAP32[out >> 2] = now.getHours();
  HEAP32[(out >> 2) + 1] = now.getMinutes();
  HEAP32[(out >> 2) + 2] = now.getSeconds();
  HEAP32[(out >> 2) + 3] = Math.floor(now.getMilliseconds() / 10);
});

}  // namespace

void showFrame(const ScreenState& frame, bool full, bool picture) {
  const bool graphics = frame.mode == ScreenMode::Graphics;
  // The cell size goes along as the stride from one cell to the next. Outside the graphics mode
  // the pixel address is null.
  jsFrame(graphics ? 1 : 0, frame.cells.data(), static_cast<int>(sizeof(Cell)), frame.cursorRow, frame.cursorColumn,
          static_cast<int>(frame.cursorShape), graphics ? frame.pixels.row(0) : nullptr, frame.wholeClears, full ? 1 : 0,
          picture ? 1 : 0);
}

bool waitForKeys(int timeoutMs) {
  // Keys already queued are reported at once, without suspending the program.
  if (jsPendingKeys() > 0) return true;
  return jsWaitForKeys(timeoutMs) != 0;
}

void takeKeys(std::vector<KeyEvent>& keys) {
  // Room for 64 keys of three bytes each.
  std::array<unsigned char, 3 * 64> taken{};
  for (;;) {
    const int count = jsTakeKeys(taken.data(), static_cast<int>(taken.size() / 3));
    for (int i = 0; i < count; ++i) {
      const auto at = static_cast<std::size_t>(3 * i);
      keys.push_back(KeyEvent{taken[at], taken[at + 1], taken[at + 2] != 0});
    }
    // A batch that is not full means the page's queue ran dry. A full one asks again: 130 keys
    // come as 64, 64 and 2, and exactly 64 take a second call that returns 0.
    if (count < static_cast<int>(taken.size() / 3)) return;
  }
}

void beep() { jsBeep(); }

void screen(std::string_view name, std::string_view letters, bool spaceBar, bool typedNumber) {
  jsScreen(name.data(), static_cast<int>(name.size()), letters.data(), static_cast<int>(letters.size()), spaceBar ? 1 : 0,
           typedNumber ? 1 : 0);
}

// An empty view passes size 0, which decodes to the empty string that takes the line off.
void closingLine(std::string_view text) { jsClosingLine(text.data(), static_cast<int>(text.size())); }

// The fraction is cut off: 1234.9 gives 1234.
std::int64_t nowMs() { return static_cast<std::int64_t>(jsNowMs()); }

TimeOfDay localTime() {
  int parts[4] = {};
  jsLocalTime(parts);
  return TimeOfDay{parts[0], parts[1], parts[2], parts[3]};
}

// ms must not be negative, since the cast would turn it into a huge wait.
void sleep(int ms) { emscripten_sleep(static_cast<unsigned>(ms)); }

}  // namespace meridante::page
