// The backend core over a scripted port of keys: what changed in each frame, held keys, blink wakes, a lost display.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "ScriptedArrivals.h"
#include "console/ProgramExit.h"
#include "console/backend/Backend.h"

namespace meridante {
namespace {

// Key events scripted in time.
class ScriptedPort final : public BackendPort, public ScriptedArrivals<std::vector<KeyEvent>> {
 public:
  PortWake wait(int timeoutMs) override { return ScriptedArrivals::wait(timeoutMs); }
  bool eventWaiting() override { return ScriptedArrivals::eventWaiting(); }
  bool read(std::vector<KeyEvent>& keys) override {
    takeArrived([&](const std::vector<KeyEvent>& typed) { keys.insert(keys.end(), typed.begin(), typed.end()); });
    return true;
  }
  std::int64_t nowMs() override { return now; }
  TerminalSize size() override { return displaySize; }
  bool show(const ScreenState& frame, const FrameChange& change) override {
    frames.push_back(frame);
    changes.push_back(change);
    showTimes.push_back(now);
    return true;
  }
  bool beep() override {
    ++beeps;
    return true;
  }
  bool handOver(int, int) override { return true; }
  bool takeBackDisplay() override { return true; }
  void release() override { ++releases; }

  int beeps = 0;
  int releases = 0;
  std::vector<ScreenState> frames;
  std::vector<FrameChange> changes;
  std::vector<std::int64_t> showTimes;
};

// The keys of a run of characters (control characters as their keys: "\x1b" is Esc).
std::vector<KeyEvent> keys(std::string_view typed) {
  std::vector<KeyEvent> events;
  for (const char c : typed) events.push_back(KeyEvent::character(static_cast<std::uint8_t>(c)));
  return events;
}

// A level line in pixel row 87, well inside the picture's rows 0-175.
ScreenState plot() {
  ScreenState screen;
  screen.mode = ScreenMode::Graphics;
  for (int x = 20; x <= 620; ++x) screen.pixels.set(x, 87, 1);
  return screen;
}

TEST(Backend, TellsThePortWhetherThePictureChanged) {
  ScriptedPort port;
  Backend backend(port, BlinkStyle::Terminal);
  ScreenState screen;
  struct Step {
    const char* what;
    void (*change)(ScreenState&);
    bool any;
    bool picture;
  };
  // The steps build on each other: each changes the screen the one before left, and the flags say
  // what differs from the frame last shown.
  const Step steps[] = {
      {"a text page", [](ScreenState&) {}, true, false},
      {"the plot entered", [](ScreenState& s) { s = plot(); }, true, true},
      {"nothing changed", [](ScreenState&) {}, false, false},
      // Rows 176-199 are the dialogue's text band, not part of the picture.
      {"the text band's pixels", [](ScreenState& s) { s.pixels.set(3, 180, 1); }, true, false},
      {"a typed digit", [](ScreenState& s) { s.cell(23, 52) = Cell{'7', 0x0F}; }, true, false},
      {"a new curve", [](ScreenState& s) { s.pixels.set(100, 20, 1); }, true, true},
      {"one pixel in the picture's last row", [](ScreenState& s) { s.pixels.set(639, 175, 1); }, true, true},
      {"back to text", [](ScreenState& s) { s = ScreenState{}; }, true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(screen);
    // The same object is changed in place and passed again, so the difference can only come from
    // the backend's own record of what it showed.
    backend.present(screen);
    EXPECT_EQ(port.changes.back().any, step.any);
    EXPECT_EQ(port.changes.back().picture, step.picture);
  }
  EXPECT_TRUE(port.changes.front().full) << "the first frame";
  EXPECT_FALSE(port.changes.back().full);

  // What the child did to the terminal is unknown: the picture is shown anew.
  screen = plot();
  // Makes the plot the frame last shown. Presenting it again would then count as no change, as in
  // the third step, were it not for the child program in between.
  backend.present(screen);
  backend.handOver(23, 1);
  backend.takeBack();
  backend.present(screen);
  EXPECT_TRUE(port.changes.back().picture) << "after a child program";
}

// A backend whose display is too small to show the screen, the screen presented.
struct HiddenScreen {
  HiddenScreen() { backend.present(screen); }
  ScriptedPort port = [] {
    ScriptedPort small;
    small.displaySize = TerminalSize{60, 20};
    return small;
  }();
  Backend backend{port, BlinkStyle::Terminal};
  const ScreenState screen;
};

TEST(Backend, KeysTypedWhileTheScreenIsHiddenWaitForItAndCtrlCEnds) {
  HiddenScreen hidden;
  ScriptedPort& port = hidden.port;
  Backend& backend = hidden.backend;
  port.arrivals = {{10, keys("ab"), {}}, {20, {}, TerminalSize{80, 25}}};
  EXPECT_EQ(backend.poll(), std::nullopt) << "nobody sees the page";
  EXPECT_EQ(backend.read(), KeyEvent::character('a')) << "once it shows";
  EXPECT_EQ(backend.read(), KeyEvent::character('b'));
  EXPECT_TRUE(port.changes.back().full) << "the resize repainted the screen";

  port.arrivals = {{30, {}, TerminalSize{40, 10}}, {40, keys("x\x03"), {}}};
  EXPECT_EQ(backend.poll(), std::nullopt);
  try {
    backend.read();
    FAIL() << "Ctrl+C did not end the program";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status, kExitBreak);
  }
  EXPECT_EQ(port.releases, 1);
}

std::string typedLetters(int count) {
  std::string letters;
  for (int i = 0; i < count; ++i) letters += static_cast<char>('a' + i % 26);
  return letters;
}

// Left, its sequence split after its ESC, which a pause had already given as Esc.
KeyEvent leftAfterItsEsc() {
  KeyEvent left = KeyEvent::extended(scan::kLeft);
  left.continuesEsc = true;
  return left;
}

TEST(Backend, KeysWaitAtMostAsManyAsAKeyboardBufferHolds) {
  // Hidden: 15 are kept, each batch beyond beeps, Ctrl+C still ends the program.
  HiddenScreen hidden;
  ScriptedPort& port = hidden.port;
  Backend& backend = hidden.backend;
  port.arrivals = {{10, keys(typedLetters(14)), {}},
                   {20, keys("\x1b"), {}},
                   {300, {leftAfterItsEsc()}, {}},
                   {400, keys("xy"), {}},
                   {500, keys("z"), {}},
                   {600, {}, TerminalSize{80, 25}}};
  EXPECT_EQ(backend.poll(), std::nullopt);
  std::string read;
  for (int i = 0; i < 15; ++i) {
    const KeyEvent key = backend.read();
    read += key.isExtended() ? '<' : static_cast<char>(key.code);
    EXPECT_FALSE(key.continuesEsc);
  }
  EXPECT_EQ(read, typedLetters(14) + "<") << "the split Left took its Esc back, x, y and z were one too many";
  EXPECT_EQ(port.beeps, 2);
  EXPECT_EQ(backend.poll(), std::nullopt);

  port.arrivals = {{700, {}, TerminalSize{40, 10}}, {800, keys(typedLetters(40) + "\x03"), {}}};
  EXPECT_THROW(backend.read(), ProgramExit);

  // Shown: a flood waits in the terminal while the program has keys to read, and none is lost.
  ScriptedPort shown;
  Backend reader(shown, BlinkStyle::Terminal);
  shown.arrivals = {{0, keys(typedLetters(20)), {}}, {1, keys(typedLetters(20)), {}}};
  EXPECT_EQ(reader.read(), KeyEvent::character('a'));
  shown.now = 5;
  reader.present(hidden.screen);
  EXPECT_EQ(shown.arrivals.size(), 1u) << "19 keys wait: the terminal keeps the rest";
  for (int i = 1; i < 40; ++i) EXPECT_EQ(reader.read(), KeyEvent::character(static_cast<std::uint8_t>('a' + i % 20)));
  EXPECT_EQ(shown.beeps, 0);
}

// Keys that have come are read on without asking the port again, but for an event it knows of;
// and not while the screen is hidden, where they wait for it to show.
TEST(Backend, KeysAtHandAreReadWithoutAWaitUnlessAnEventWaits) {
  ScriptedPort port;
  Backend backend(port, BlinkStyle::Terminal);
  port.arrivals = {{0, keys("abcd"), {}}, {5, keys("e"), {}}};
  EXPECT_EQ(backend.read(), KeyEvent::character('a'));
  const int waits = port.waits;
  EXPECT_TRUE(backend.keyAtHand());
  EXPECT_EQ(backend.poll(), KeyEvent::character('b'));
  EXPECT_EQ(port.waits, waits);

  port.arrivals.push_front({0, {}, TerminalSize{60, 20}});
  EXPECT_FALSE(backend.keyAtHand()) << "a resize waits";
  EXPECT_EQ(backend.poll(), std::nullopt) << "the screen no longer shows";
  EXPECT_EQ(port.waits, waits + 1);
  EXPECT_FALSE(backend.keyAtHand());
  port.arrivals.push_front({0, {}, TerminalSize{80, 25}});
  EXPECT_EQ(backend.read(), KeyEvent::character('c'));
  EXPECT_TRUE(backend.keyAtHand());
  EXPECT_EQ(backend.read(), KeyEvent::character('d'));
  EXPECT_FALSE(backend.keyAtHand()) << "e has not come yet";
  EXPECT_EQ(backend.read(), KeyEvent::character('e'));
}

// The beeps of keys refused while more are at hand ring as one: at the next present, with the
// beep of the last key, or at the release.
TEST(Backend, BeepsWhileKeysAreAtHandRingAsOne) {
  ScriptedPort port;
  Backend backend(port, BlinkStyle::Terminal);
  const ScreenState screen;
  port.arrivals = {{0, keys("abcde"), {}}};
  for (const char key : std::string_view("ab")) {
    EXPECT_EQ(backend.read(), KeyEvent::character(static_cast<std::uint8_t>(key)));
    backend.beep();
  }
  EXPECT_EQ(port.beeps, 0);
  backend.present(screen);
  EXPECT_EQ(port.beeps, 1);
  for (const char key : std::string_view("cd")) {
    EXPECT_EQ(backend.read(), KeyEvent::character(static_cast<std::uint8_t>(key)));
    backend.beep();
  }
  EXPECT_EQ(backend.read(), KeyEvent::character('e'));
  backend.beep();
  EXPECT_EQ(port.beeps, 2);
  backend.present(screen);
  EXPECT_EQ(port.beeps, 2);

  port.arrivals = {{1, keys("fg"), {}}};
  EXPECT_EQ(backend.read(), KeyEvent::character('f'));
  backend.beep();
  backend.release();
  EXPECT_EQ(port.beeps, 3);
}

TEST(Backend, AWaitShowsEachBlinkToggleAndSleepsOtherwise) {
  ScriptedPort port;
  Backend backend(port, BlinkStyle::Program);
  ScreenState screen;
  screen.cell(21, 29) = Cell{'*', attributeOf(26, 1)};
  port.arrivals = {{600, keys(" "), {}}};
  backend.present(screen);
  EXPECT_EQ(backend.read(), KeyEvent::character(' '));
  EXPECT_EQ(port.showTimes, (std::vector<std::int64_t>{0, 267, 534}));
  EXPECT_EQ(port.frames[1].cell(21, 29).attr, attributeOf(1, 1)) << "hidden phase: the background alone";
  EXPECT_EQ(port.frames[2].cell(21, 29).attr, attributeOf(10, 1));

  // Nothing blinks: one wait without limit, no frame until the key.
  ScriptedPort still;
  Backend steady(still, BlinkStyle::Program);
  still.arrivals = {{5000, keys("x"), {}}};
  const ScreenState blank;  // the backend keeps the screen it was given while it waits
  steady.present(blank);
  EXPECT_EQ(steady.read(), KeyEvent::character('x'));
  EXPECT_EQ(still.frames.size(), 1u);
}

TEST(Backend, ATerminalThatGoesAwayEndsTheProgramAfterGivingItBack) {
  ScriptedPort port;
  Backend backend(port, BlinkStyle::Terminal);
  // From now on a wait reports the loss at once, before it looks at time or arrivals.
  port.gone = true;
  try {
    backend.read();
    FAIL() << "the program went on";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status, kExitTerminalLost);
  }
  // The terminal is given back exactly once, although the program ends by an exception.
  EXPECT_EQ(port.releases, 1);
}

}  // namespace
}  // namespace meridante
