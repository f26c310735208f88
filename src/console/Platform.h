// The narrow seam between the console and the machine it runs on: display, keyboard, clock, command interpreter.
#pragma once

#include <optional>
#include <string_view>

#include "console/KeyEvent.h"
#include "console/ScreenState.h"

namespace meridante {

class Display {
 public:
  virtual ~Display() = default;
  // Brings what the user sees up to date with the screen state. Called only when the
  // program is about to wait.
  virtual void present(const ScreenState& screen) = 0;
  virtual void beep() = 0;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key if one is waiting, consumed; never blocks.
  virtual std::optional<KeyEvent> poll() = 0;
  // Blocks until a key arrives and returns it.
  virtual KeyEvent read() = 0;
  // Whether read() returns a key that has already come, at once, with nothing for the display to
  // take first: the program then reads on without bringing the display up to date.
  virtual bool keyAtHand() { return false; }
  // Drops every key that is waiting.
  virtual void flush() = 0;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // The time of day. A real clock read twice within one tick may wait for the next tick,
  // so that a loop on the clock sleeps instead of spinning.
  virtual TimeOfDay now() = 0;
};

struct InterpreterOutcome {
  enum class Status { Ran, OutOfMemory, CannotStart };
  Status status = Status::Ran;
  // Where the interpreter left the cursor, 1-based (row 25 possible).
  int cursorRow = 1;
  int cursorColumn = 1;
};

class CommandInterpreter {
 public:
  virtual ~CommandInterpreter() = default;
  // Runs the system's command interpreter with a one-command line, or interactively for
  // an empty line, with the display handed over (cursor shown at the given place), and
  // returns when it ends. The display's content is unknown afterwards.
  virtual InterpreterOutcome run(std::string_view commandLine, int cursorRow, int cursorColumn) = 0;
};

struct Platform {
  Display& display;
  Keyboard& keyboard;
  Clock& clock;
  CommandInterpreter& interpreter;
};

}  // namespace meridante
