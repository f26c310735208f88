// The calls into the page's script: each a few lines of JavaScript on the object the page hands the program.
#include "console/web/WebBridge.h"

#include <emscripten.h>

#include <array>
#include <cstddef>
#include <string>

namespace meridante::page {
namespace {

// The page gives the program an object `meridante` when it creates the module; see bridge.js.
// The frame reaches it as one description, its parts named. The formatter does not know the
// JavaScript of these two.
// clang-format off
EM_JS(void, jsFrame,
      (int graphics, const void* cells, int cellCount, int cellSize, const void* pixels, int pixelCount,
       int cursorRow, int cursorColumn, const char* cursorShape, unsigned wholeClears, int full, int picture,
       const char* waitKind, const char* letters, int room, double lastNumber),
      {
        Module.meridante.frame({
          graphics: graphics !== 0,
          cells: HEAPU8.subarray(cells, cells + cellCount * cellSize),
          cellSize,
          pixels: graphics !== 0 ? HEAPU8.subarray(pixels, pixels + pixelCount) : null,
          cursor: {row: cursorRow, column: cursorColumn, shape: UTF8ToString(cursorShape)},
          wholeClears: wholeClears >>> 0,
          full: full !== 0,
          picture: picture !== 0,
          wait: {kind: UTF8ToString(waitKind), letters: UTF8ToString(letters), room},
          lastNumber,
        });
      });

// The await suspends the compiled program and lets the browser's event loop run, so the build
// needs Emscripten's support for suspending (Asyncify or JSPI). The promise's result comes back as
// 1 or 0.
EM_ASYNC_JS(int, jsWaitForKeys, (int timeoutMs), { return (await Module.meridante.waitForKeys(timeoutMs)) ? 1 : 0; });

EM_JS(int, jsPendingKeys, (), { return Module.meridante.pendingKeys(); });

// Writes up to `capacity` keys as (code, scan, glyphOnly) byte triples; returns how many.
EM_JS(int, jsTakeKeys, (unsigned char* out, int capacity), { return Module.meridante.takeKeys(HEAPU8, out, capacity); });

EM_JS(void, jsBeep, (), { Module.meridante.beep(); });

// `names`: the choices' names, one a line.
EM_JS(void, jsScreen, (const char* file, int fileSize, const char* spoken, int spokenSize, const char* letters,
                       int letterCount, const char* names, int namesSize), {
  const text = (at, size) => new TextDecoder().decode(HEAPU8.subarray(at, at + size));
  const choiceLetters = text(letters, letterCount);
  const choiceNames = text(names, namesSize).split('\n');
  Module.meridante.screen({
    file: text(file, fileSize),
    name: text(spoken, spokenSize),
    choices: [...choiceLetters].map((letter, i) => ({letter, name: choiceNames[i]})),
  });
});
// clang-format on

EM_JS(void, jsClosingLine, (const char* text, int size),
      { Module.meridante.closingLine(new TextDecoder().decode(HEAPU8.subarray(text, text + size))); });

// Fractional milliseconds on a clock that, unlike Date, does not jump when the system time is set.
EM_JS(double, jsNowMs, (), { return performance.now(); });

// `out` must point to four ints. It is a byte address, while HEAP32 is indexed in 4-byte units,
// hence the shift by 2. All parts come from one Date, so they belong to the same instant; 987 ms
// gives 98 hundredths.
EM_JS(void, jsLocalTime, (int* out), {
  const now = new Date();
  HEAP32[out >> 2] = now.getHours();
  HEAP32[(out >> 2) + 1] = now.getMinutes();
  HEAP32[(out >> 2) + 2] = now.getSeconds();
  HEAP32[(out >> 2) + 3] = Math.floor(now.getMilliseconds() / 10);
});

// The names the page knows the cursor's shapes and the waits by.
constexpr const char* nameOf(CursorShape shape) {
  switch (shape) {
    case CursorShape::Hidden:
      return "hidden";
    case CursorShape::Underline:
      return "underline";
    case CursorShape::Block:
      return "block";
  }
  // Reached only by a value outside the enumerators above; the page still gets a name it knows.
  return "hidden";
}

constexpr const char* nameOf(InputWait::Kind kind) {
  switch (kind) {
    case InputWait::Kind::None:
      return "none";
    case InputWait::Kind::AnyKey:
      return "any-key";
    case InputWait::Kind::Space:
      return "space";
    case InputWait::Kind::Choice:
      return "choice";
    case InputWait::Kind::Line:
      return "line";
  }
  return "none";
}

}  // namespace

void showFrame(const ScreenState& frame, bool full, bool picture) {
  const bool graphics = frame.mode == ScreenMode::Graphics;
  // The page gets views of this memory, not copies, so it must copy whatever it keeps after the
  // call. The pixel count is in bytes, one per pixel, running on from row 0 through the whole
  // picture. The wait's letters go without a length and are read up to a zero byte, so they must
  // end in one.
  jsFrame(graphics ? 1 : 0, frame.cells.data(), static_cast<int>(frame.cells.size()), static_cast<int>(sizeof(Cell)),
          frame.pixels.row(0), kPixelWidth * kPixelHeight, frame.cursorRow, frame.cursorColumn,
          nameOf(frame.cursorShape), frame.wholeClears, full ? 1 : 0, picture ? 1 : 0, nameOf(frame.wait.kind),
          frame.wait.letters.data(), frame.wait.room, static_cast<double>(frame.lastNumber));
}

bool waitForKeys(int timeoutMs) {
  // Keys already waiting are reported without suspending, so the browser gets no turn on this
  // path.
  if (jsPendingKeys() > 0) return true;
  return jsWaitForKeys(timeoutMs) != 0;
}

// Takes batches of up to 64 keys until one comes back short: 70 keys arrive as 64 and 6, while
// exactly 64 need a second, empty batch. The loop ends only because the page drops the keys it has
// handed over.
void takeKeys(std::vector<KeyEvent>& keys) {
  std::array<unsigned char, 3 * 64> taken{};
  for (;;) {
    const int count = jsTakeKeys(taken.data(), static_cast<int>(taken.size() / 3));
    for (int i = 0; i < count; ++i) {
      const auto at = static_cast<std::size_t>(3 * i);
      keys.push_back(KeyEvent{taken[at], taken[at + 1], taken[at + 2] != 0});
    }
    if (count < static_cast<int>(taken.size() / 3)) return;
  }
}

void beep() { jsBeep(); }

void screen(std::string_view file, std::string_view spoken, std::string_view letters,
            const std::vector<std::string_view>& choiceNames) {
  std::string names;
  for (const std::string_view name : choiceNames) {
    // jsScreen splits at the newline and pairs names with letters by position, so a name must be
    // neither empty nor contain a newline.
    if (!names.empty()) names += '\n';
    names += name;
  }
  // Sizes are in bytes, and the views need no terminating zero. The text is decoded into
  // JavaScript strings during the call, so the local `names` may go afterwards.
  jsScreen(file.data(), static_cast<int>(file.size()), spoken.data(), static_cast<int>(spoken.size()), letters.data(),
           static_cast<int>(letters.size()), names.data(), static_cast<int>(names.size()));
}

void closingLine(std::string_view text) { jsClosingLine(text.data(), static_cast<int>(text.size())); }

// The fraction is cut off: 1234.9 becomes 1234.
std::int64_t nowMs() { return static_cast<std::int64_t>(jsNowMs()); }

TimeOfDay localTime() {
  int parts[4] = {};
  jsLocalTime(parts);
  // The order matches what jsLocalTime writes: hour, minute, second, hundredths.
  return TimeOfDay{parts[0], parts[1], parts[2], parts[3]};
}

// Suspends the program as jsWaitForKeys does. `ms` must not be negative, as the cast would turn it
// into a huge delay.
void sleep(int ms) { emscripten_sleep(static_cast<unsigned>(ms)); }

}  // namespace meridante::page
