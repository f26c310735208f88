// The lesson run on an in-memory platform, its screen kept at every key wait.
#include "PageSteps.h"

#include <deque>

#include "console/Platform.h"
#include "console/TextConsole.h"
#include "screens/Navigator.h"

namespace meridante::bench {
namespace {

struct KeysUsed {};

class LastScreen final : public Display {
 public:
  void present(const ScreenState& screen) override { last = screen; }
  void beep() override {}
  ScreenState last;
};

// Scripted keys; every blocking read keeps the screen the lesson waits on.
class StepKeys final : public Keyboard {
 public:
  StepKeys(const LastScreen& display, std::vector<ScreenState>& waits) : display_(display), waits_(waits) {}
  std::optional<KeyEvent> poll() override { return std::nullopt; }
  KeyEvent read() override {
    waits_.push_back(display_.last);
    if (keys.empty()) throw KeysUsed{};
    const KeyEvent key = KeyEvent::character(static_cast<std::uint8_t>(keys.front()));
    keys.pop_front();
    return key;
  }
  void flush() override {}
  std::deque<char> keys;

 private:
  const LastScreen& display_;
  std::vector<ScreenState>& waits_;
};

// Each reading a tenth of a second later, so that the title's pauses pass.
class SteppingClock final : public Clock {
 public:
  TimeOfDay now() override {
    tenths_ += 1;
    const int hundredths = 12 * 360000 + tenths_ * 10;
    return TimeOfDay{hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100};
  }

 private:
  int tenths_ = 0;
};

class NoInterpreter final : public CommandInterpreter {
 public:
  InterpreterOutcome run(std::string_view, int row, int column) override {
    return InterpreterOutcome{InterpreterOutcome::Status::Ran, row, column};
  }
};

}  // namespace

std::vector<ScreenState> pagesOfSteps() {
  std::vector<ScreenState> waits;
  LastScreen display;
  StepKeys keyboard(display, waits);
  SteppingClock clock;
  NoInterpreter interpreter;
  keyboard.keys.push_back(' ');  // the title
  for (const PageStep& step : kPageSteps) keyboard.keys.insert(keyboard.keys.end(), step.keys.begin(), step.keys.end());
  TextConsole console(Platform{display, keyboard, clock, interpreter});
  Navigator navigator(console);
  try {
    navigator.run();
  } catch (const KeysUsed&) {
  }
  // A wait for every key: the title's, the menu's, then each step's keys; its page is the wait
  // after its last key.
  std::vector<ScreenState> pages;
  std::size_t next = 1;
  if (waits.size() > next) pages.push_back(waits[next]);
  for (const PageStep& step : kPageSteps) {
    next += step.keys.size();
    if (waits.size() > next) pages.push_back(waits[next]);
  }
  return pages;
}

}  // namespace meridante::bench
