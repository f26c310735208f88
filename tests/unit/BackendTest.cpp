// The backend core over a scripted port: what changed in each frame, held keys, blink wakes, the Esc pause, a lost terminal.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "console/ProgramExit.h"
#include "console/backend/Backend.h"

namespace meridante {
namespace {

// Thrown by a wait without limit once nothing more is scripted to come.
struct NothingMoreComes {};

// Time passes only in waits: a wait ends at the next scripted input or event, or at its timeout.
class ScriptedPort final : public BackendPort {
 public:
  struct Arrival {
    std::int64_t atMs;
    std::string bytes;
    std::optional<TerminalSize> resize;
  };

  PortWake wait(int timeoutMs) override {
    ++waits;
    if (gone) return PortWake{.gone = true};
    const std::int64_t until = timeoutMs < 0 ? -1 : now + timeoutMs;
    if (arrivals.empty() || (until >= 0 && arrivals.front().atMs > until)) {
      if (until < 0) throw NothingMoreComes{};
      now = until;
      return {};
    }
    now = std::max(now, arrivals.front().atMs);
    PortWake wake;
    while (!arrivals.empty() && arrivals.front().atMs <= now && arrivals.front().resize) {
      displaySize = *arrivals.front().resize;
      wake.resized = true;
      arrivals.pop_front();
    }
    wake.input = !arrivals.empty() && arrivals.front().atMs <= now;
    return wake;
  }
  bool read(std::string& bytes, std::vector<KeyEvent>&) override {
    while (!arrivals.empty() && arrivals.front().atMs <= now && !arrivals.front().resize) {
      bytes += arrivals.front().bytes;
      arrivals.pop_front();
    }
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
  bool send(std::string_view bytes) override {
    sent += bytes;
    return terminal;
  }
  bool handOver(int, int) override { return true; }
  bool takeBackDisplay() override { return true; }
  void release() override { ++releases; }

  std::int64_t now = 0;
  std::deque<Arrival> arrivals;
  TerminalSize displaySize{};
  bool gone = false;
  bool terminal = false;  // a terminal takes queries
  std::string sent;
  int beeps = 0;
  int waits = 0;
  int releases = 0;
  std::vector<ScreenState> frames;
  std::vector<FrameChange> changes;
  std::vector<std::int64_t> showTimes;
};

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
    backend.present(screen);
    EXPECT_EQ(port.changes.back().any, step.any);
    EXPECT_EQ(port.changes.back().picture, step.picture);
  }
  EXPECT_TRUE(port.changes.front().full) << "the first frame";
  EXPECT_FALSE(port.changes.back().full);

  // What the child did to the terminal is unknown: the picture is shown anew.
  screen = plot();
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
  port.arrivals = {{10, "ab", {}}, {20, "", TerminalSize{80, 25}}};
  EXPECT_EQ(backend.poll(), std::nullopt) << "nobody sees the page";
  EXPECT_EQ(backend.read(), KeyEvent::character('a')) << "once it shows";
  EXPECT_EQ(backend.read(), KeyEvent::character('b'));
  EXPECT_TRUE(port.changes.back().full) << "the resize repainted the screen";

  port.arrivals = {{30, "", TerminalSize{40, 10}}, {40, "x\x03", {}}};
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

TEST(Backend, KeysWaitAtMostAsManyAsAKeyboardBufferHolds) {
  // Hidden: 15 are kept, each batch beyond beeps, Ctrl+C still ends the program.
  HiddenScreen hidden;
  ScriptedPort& port = hidden.port;
  Backend& backend = hidden.backend;
  port.arrivals = {{10, typedLetters(14), {}}, {20, "\x1b", {}}, {300, "[D", {}}, {400, "xy", {}}, {500, "z", {}},
                   {600, "", TerminalSize{80, 25}}};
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

  port.arrivals = {{700, "", TerminalSize{40, 10}}, {800, typedLetters(40) + "\x03", {}}};
  EXPECT_THROW(backend.read(), ProgramExit);

  // Shown: a flood waits in the terminal while the program has keys to read, and none is lost.
  ScriptedPort shown;
  Backend reader(shown, BlinkStyle::Terminal);
  shown.arrivals = {{0, typedLetters(20), {}}, {1, typedLetters(20), {}}};
  EXPECT_EQ(reader.read(), KeyEvent::character('a'));
  shown.now = 5;
  reader.present(hidden.screen);
  EXPECT_EQ(shown.arrivals.size(), 1u) << "19 keys wait: the terminal keeps the rest";
  for (int i = 1; i < 40; ++i) EXPECT_EQ(reader.read(), KeyEvent::character(static_cast<std::uint8_t>('a' + i % 20)));
  EXPECT_EQ(shown.beeps, 0);

  // While a reply is awaited nobody reads keys: 15 are kept and one Ctrl+C, the rest are lost
  // with a beep, and the reply behind them still comes.
  ScriptedPort asking;
  asking.terminal = true;
  Backend querier(asking, BlinkStyle::Terminal);
  asking.arrivals = {{10, typedLetters(20) + "\x03" + typedLetters(3), {}}, {20, "\x1b[12;40R", {}}};
  ASSERT_TRUE(querier.query("\x1b[6n", TerminalReport::Kind::CursorPosition).has_value());
  for (int i = 0; i < 15; ++i) EXPECT_EQ(querier.read(), KeyEvent::character(static_cast<std::uint8_t>('a' + i)));
  EXPECT_EQ(querier.read(), KeyEvent::character(3));
  EXPECT_EQ(querier.poll(), std::nullopt);
  EXPECT_EQ(asking.beeps, 1);
}

// A reply that comes apart over a slow link is still the reply, and no key.
TEST(Backend, ASplitReplyIsTheReplyAndTypesNothing) {
  ScriptedPort port;
  port.terminal = true;
  Backend backend(port, BlinkStyle::Terminal);
  port.arrivals = {{0, "\x1b[?62;4c", {}}};
  ASSERT_EQ(backend.queryUntil("\x1b[c", TerminalReport::Kind::DeviceAttributes).size(), 1u);
  port.arrivals = {{10, "\x1b", {}}, {400, "[", {}}, {600, "12;40R", {}}};
  const auto report = backend.query("\x1b[6n", TerminalReport::Kind::CursorPosition);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->a, 12);
  EXPECT_EQ(report->b, 40);
  EXPECT_EQ(backend.poll(), std::nullopt);

  // Outside a query, a string is no reply: Alt+P and what follows is typed.
  port.arrivals = {{700, "\x1bP1i", {}}};
  EXPECT_EQ(backend.read(), KeyEvent::extended(0x19));
  EXPECT_EQ(backend.read(), KeyEvent::character('1'));
  EXPECT_EQ(backend.read(), KeyEvent::character('i'));
}

// The rest of a key whose Esc was given is read before the program gives the terminal back, so
// that it does not reach the shell as letters.
TEST(Backend, ReleaseReadsTheRestOfAKeyBegunLessThanASecondBefore) {
  ScriptedPort port;
  Backend backend(port, BlinkStyle::Terminal);
  port.arrivals = {{0, "\x1b", {}}, {600, "[D", {}}, {1500, "q", {}}};
  EXPECT_EQ(backend.read(), KeyEvent::character(27));
  backend.release();
  EXPECT_EQ(port.arrivals.size(), 1u) << "the Left's rest read, the q after the second left";
  EXPECT_EQ(port.now, 600);
  EXPECT_EQ(port.releases, 1);
}

TEST(Backend, AWaitShowsEachBlinkToggleAndSleepsOtherwise) {
  ScriptedPort port;
  Backend backend(port, BlinkStyle::Program);
  ScreenState screen;
  screen.cell(21, 29) = Cell{'*', attributeOf(26, 1)};
  port.arrivals = {{600, " ", {}}};
  backend.present(screen);
  EXPECT_EQ(backend.read(), KeyEvent::character(' '));
  EXPECT_EQ(port.showTimes, (std::vector<std::int64_t>{0, 267, 534}));
  EXPECT_EQ(port.frames[1].cell(21, 29).attr, attributeOf(1, 1)) << "hidden phase: the background alone";
  EXPECT_EQ(port.frames[2].cell(21, 29).attr, attributeOf(10, 1));

  // Nothing blinks: one wait without limit, no frame until the key.
  ScriptedPort still;
  Backend steady(still, BlinkStyle::Program);
  still.arrivals = {{5000, "x", {}}};
  const ScreenState blank;  // the backend keeps the screen it was given while it waits
  steady.present(blank);
  EXPECT_EQ(steady.read(), KeyEvent::character('x'));
  EXPECT_EQ(still.frames.size(), 1u);
}

TEST(Backend, ALoneEscIsTheEscKeyOnceItsPauseHasPassed) {
  ScriptedPort port;
  Backend backend(port, BlinkStyle::Terminal);
  port.arrivals = {{0, "\x1b", {}}};
  EXPECT_EQ(backend.read(), KeyEvent::character(27));
  EXPECT_EQ(port.now, KeyDecoder::kEscapeTimeoutMs);
}

TEST(Backend, APortWithoutATerminalAnswersNoQueryAndIsNotWaitedFor) {
  ScriptedPort port;
  Backend backend(port, BlinkStyle::Terminal);
  EXPECT_EQ(backend.query("\x1b[6n", TerminalReport::Kind::CursorPosition), std::nullopt);
  EXPECT_TRUE(backend.queryUntil("\x1b[c", TerminalReport::Kind::DeviceAttributes).empty());
  EXPECT_EQ(port.now, 0);
}

TEST(Backend, ATerminalThatGoesAwayEndsTheProgramAfterGivingItBack) {
  ScriptedPort port;
  Backend backend(port, BlinkStyle::Terminal);
  port.gone = true;
  try {
    backend.read();
    FAIL() << "the program went on";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status, kExitTerminalLost);
  }
  EXPECT_EQ(port.releases, 1);
}

}  // namespace
}  // namespace meridante
