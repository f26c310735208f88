// The calls into the page's script: each a few lines of JavaScript on the object the page hands the program.
#include "console/web/WebBridge.h"

#include <emscripten.h>

#include <vector>

namespace meridante::page {
namespace {

// The page gives the program an object `meridante` when it creates the module: write(bytes),
// frame(bytes), waitForInput(ms) returning a promise, pendingInput(), takeInput(capacity)
// returning bytes, and picture(pixels, width, height), with null pixels to take it off.
EM_JS(void, jsWrite, (const char* data, int size), { Module.meridante.write(HEAPU8.slice(data, data + size)); });

EM_JS(void, jsWriteFrame, (const char* data, int size), { Module.meridante.frame(HEAPU8.slice(data, data + size)); });

EM_ASYNC_JS(int, jsWaitForInput, (int timeoutMs), { return (await Module.meridante.waitForInput(timeoutMs)) ? 1 : 0; });

EM_JS(int, jsPendingInput, (), { return Module.meridante.pendingInput(); });

EM_JS(int, jsTakeInput, (char* data, int capacity), {
  const bytes = Module.meridante.takeInput(capacity);
  HEAPU8.set(bytes, data);
  return bytes.length;
});

EM_JS(double, jsNowMs, (), { return performance.now(); });

EM_JS(void, jsLocalTime, (int* out), {
  const now = new Date();
  HEAP32[out >> 2] = now.getHours();
  HEAP32[(out >> 2) + 1] = now.getMinutes();
  HEAP32[(out >> 2) + 2] = now.getSeconds();
  HEAP32[(out >> 2) + 3] = Math.floor(now.getMilliseconds() / 10);
});

EM_JS(void, jsPicture, (const unsigned char* pixels, int width, int height),
      { Module.meridante.picture(pixels ? HEAPU8.subarray(pixels, pixels + width * height) : null, width, height); });

}  // namespace

void write(std::string_view bytes) {
  if (!bytes.empty()) jsWrite(bytes.data(), static_cast<int>(bytes.size()));
}

void writeFrame(std::string_view bytes) { jsWriteFrame(bytes.data(), static_cast<int>(bytes.size())); }

bool waitForInput(int timeoutMs) {
  if (jsPendingInput() > 0) return true;
  return jsWaitForInput(timeoutMs) != 0;
}

std::string takeInput() {
  std::string bytes;
  while (const int pending = jsPendingInput()) {
    const std::size_t start = bytes.size();
    bytes.resize(start + static_cast<std::size_t>(pending));
    const int taken = jsTakeInput(bytes.data() + start, pending);
    bytes.resize(start + static_cast<std::size_t>(taken));
  }
  return bytes;
}

std::int64_t nowMs() { return static_cast<std::int64_t>(jsNowMs()); }

TimeOfDay localTime() {
  int parts[4] = {};
  jsLocalTime(parts);
  return TimeOfDay{parts[0], parts[1], parts[2], parts[3]};
}

void sleep(int ms) { emscripten_sleep(static_cast<unsigned>(ms)); }

void showPicture(const std::uint8_t* pixels, int width, int height) { jsPicture(pixels, width, height); }

void hidePicture() { jsPicture(nullptr, 0, 0); }

}  // namespace meridante::page
