// In-memory platform for driving the console in tests: a display that records what it
// was shown, a scripted keyboard, a settable clock and a recording interpreter.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/CodePage860.h"
#include "console/Platform.h"
#include "console/TextConsole.h"
#include "console/Utf8.h"

namespace meridante::testing {

// Thrown when a test's script of keys runs out, so that a screen waiting for more ends.
struct KeysExhausted {};

class FakeDisplay : public Display {
 public:
  void present(const ScreenState& screen) override {
    ++presents;
    last = screen;
    if (onPresent) onPresent(presents);
  }
  void beep() override { ++beeps; }
  int presents = 0;
  int beeps = 0;
  ScreenState last;
  std::function<void(int)> onPresent;
};

class ScriptedKeyboard : public Keyboard {
 public:
  std::optional<KeyEvent> poll() override {
    if (keys.empty()) return std::nullopt;
    const KeyEvent k = keys.front();
    keys.pop_front();
    return k;
  }
  KeyEvent read() override {
    if (keys.empty()) throw KeysExhausted{};
    return *poll();
  }
  bool keyAtHand() override { return atHand && !keys.empty(); }
  void flush() override {
    flushed += static_cast<int>(keys.size());
    keys.clear();
    if (onFlush) onFlush(*this);
  }
  // Characters as typed; code page 860 bytes.
  void type(std::string_view text) {
    for (const char c : text) keys.push_back(KeyEvent::character(static_cast<std::uint8_t>(c)));
  }
  void press(KeyEvent k) { keys.push_back(k); }
  std::deque<KeyEvent> keys;
  // The keys are at hand, as those a real keyboard has taken in already: read without a present.
  bool atHand = false;
  int flushed = 0;
  std::function<void(ScriptedKeyboard&)> onFlush;
};

// Each read advances by `step` hundredths, so that loops on the clock end.
class SettableClock : public Clock {
 public:
  TimeOfDay now() override {
    ++reads;
    const int total = hundredths % 8'640'000;
    hundredths += step;
    if (onRead) onRead(reads);
    return TimeOfDay{total / 360000, total / 6000 % 60, total / 100 % 60, total % 100};
  }
  int hundredths = 12 * 360000;
  int step = 1;
  int reads = 0;
  std::function<void(int)> onRead;
};

class RecordingInterpreter : public CommandInterpreter {
 public:
  InterpreterOutcome run(std::string_view commandLine, int row, int column) override {
    calls.emplace_back(commandLine);
    handedRow = row;
    handedColumn = column;
    return outcome;
  }
  std::vector<std::string> calls;
  int handedRow = 0;
  int handedColumn = 0;
  InterpreterOutcome outcome{InterpreterOutcome::Status::Ran, 1, 1};
};

struct FakePlatform {
  FakeDisplay display;
  ScriptedKeyboard keyboard;
  SettableClock clock;
  RecordingInterpreter interpreter;
  Platform platform() { return Platform{display, keyboard, clock, interpreter}; }
};

// A console on a fake platform.
struct ConsoleFixture {
  FakePlatform fake;
  TextConsole console{fake.platform()};

  // The text of one screen row as UTF-8, trailing blanks kept.
  std::string rowText(int row) const {
    std::string out;
    for (int column = 1; column <= kColumns; ++column) {
      appendUtf8(out, kCodePage860[console.screen().cell(row, column).glyph]);
    }
    return out;
  }
  std::string rowAttrs(int row) const {
    std::string out;
    for (int column = 1; column <= kColumns; ++column) out += colorLetter(console.screen().cell(row, column).attr);
    return out;
  }
  // Color letters: '0'-'9' and 'A'-'F' a foreground on blue, 'a'-'f' the blinking forms
  // of 10-15 on blue, '.' light grey on black (the start-up colors), '?' anything else.
  static char colorLetter(std::uint8_t attr) {
    if (attr == 0x07) return '.';
    if ((attr & 0x70) != 0x10) return '?';
    const int foreground = attr & 0x0F;
    if ((attr & 0x80) == 0) return "0123456789ABCDEF"[foreground];
    return foreground >= 10 ? "abcdef"[foreground - 10] : '?';
  }
  static void appendUtf8(std::string& out, char32_t c) { meridante::appendUtf8(out, c); }
};

}  // namespace meridante::testing
