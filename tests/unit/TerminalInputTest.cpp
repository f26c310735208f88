// The terminal's input under the core, over scripted bytes: split replies, keys while one is awaited, the Esc pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptedArrivals.h"
#include "console/backend/Backend.h"
#include "console/posix/TerminalInputPort.h"
#include "console/terminal/PictureLayers.h"
#include "console/terminal/TerminalDriver.h"

namespace meridante {
namespace {

// A terminal's bytes scripted in time; what the program sends is kept.
class ScriptedTerminal final : public TerminalInputPort, public ScriptedArrivals<std::string> {
 public:
  ScriptedTerminal() : TerminalInputPort(ColorMode::Mono, std::make_unique<BraillePictureLayer>(), true) {}

  std::int64_t nowMs() override { return now; }
  TerminalSize size() override { return displaySize; }
  bool eventWaiting() override { return ScriptedArrivals::eventWaiting(); }
  void release() override { ++releases; }
  void askAhead(std::string_view requests) {
    static_cast<void>(write(requests));
    noteAskedAhead(requests);
  }

  std::string sent;
  bool connected = true;  // false: nothing can be sent
  int beeps = 0;
  int releases = 0;
  // When the terminal's queues are flushed, as a keyboard signal typed for a child flushes them.
  std::deque<std::int64_t> flushes;

 protected:
  // A flush ends a wait at its time, as the signal's wake-up does.
  PortWake waitForBytes(int timeoutMs) override {
    if (!flushes.empty()) {
      const auto untilFlush = static_cast<int>(std::max<std::int64_t>(0, flushes.front() - now));
      if (timeoutMs < 0 || untilFlush < timeoutMs) timeoutMs = untilFlush;
    }
    const PortWake wake = ScriptedArrivals::wait(timeoutMs);
    if (!flushes.empty() && now >= flushes.front()) {
      flushes.pop_front();
      noteFlushed();
    }
    return wake;
  }
  bool readBytes(std::string& bytes) override {
    takeArrived([&](const std::string& arrived) { bytes += arrived; });
    return true;
  }
  bool write(std::string_view bytes) override {
    if (bytes == TerminalDriver::bell()) ++beeps;
    sent += bytes;
    return connected;
  }
};

// A reply that comes apart over a slow link is still the reply, and no key.
TEST(TerminalInput, ASplitReplyIsTheReplyAndTypesNothing) {
  ScriptedTerminal port;
  Backend backend(port, BlinkStyle::Terminal);
  port.arrivals = {{0, "\x1b[?62;4c", {}}};
  ASSERT_EQ(port.queryUntil<DeviceAttributes>(backend, "\x1b[c").size(), 1u);
  port.arrivals = {{10, "\x1b", {}}, {400, "[", {}}, {600, "12;40R", {}}};
  const auto report = port.query<CursorPosition>(backend, "\x1b[6n");
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->row, 12);
  EXPECT_EQ(report->column, 40);
  EXPECT_EQ(backend.poll(), std::nullopt);

  // Outside a query, a string is no reply: Alt+P and what follows is typed.
  port.arrivals = {{700, "\x1bP1i", {}}};
  EXPECT_EQ(backend.read(), KeyEvent::extended(0x19));
  EXPECT_EQ(backend.read(), KeyEvent::character('1'));
  EXPECT_EQ(backend.read(), KeyEvent::character('i'));
}

// Nobody reads keys while a reply is awaited: as many as the keyboard buffer holds are kept, the
// rest dropped with a beep, but for one Ctrl+C.
TEST(TerminalInput, KeysTypedWhileAReplyIsAwaitedAreKeptAsTheKeyboardBufferHolds) {
  ScriptedTerminal port;
  Backend backend(port, BlinkStyle::Terminal);
  const std::string letters = "abcdefghijklmnopqrst";
  port.arrivals = {{10, letters, {}}, {20, "\x03", {}}, {30, "\x1b[5;9R", {}}};
  ASSERT_EQ(port.query<CursorPosition>(backend, "\x1b[6n"), (CursorPosition{5, 9}));
  EXPECT_EQ(port.beeps, 1);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(backend.read(), KeyEvent::character(static_cast<std::uint8_t>(letters[i])));
  EXPECT_TRUE(backend.read().isCtrlC());
  EXPECT_EQ(backend.poll(), std::nullopt);
}

// The rest of a key whose Esc was given is read before the program gives the terminal back, so
// that it does not reach the shell as letters.
TEST(TerminalInput, ReleaseReadsTheRestOfAKeyBegunLessThanASecondBefore) {
  ScriptedTerminal port;
  Backend backend(port, BlinkStyle::Terminal);
  port.arrivals = {{0, "\x1b", {}}, {600, "[D", {}}, {1500, "q", {}}};
  EXPECT_EQ(backend.read(), KeyEvent::character(27));
  backend.release();
  EXPECT_EQ(port.arrivals.size(), 1u) << "the Left's rest read, the q after the second left";
  EXPECT_EQ(port.now, 600);
  EXPECT_EQ(port.releases, 1);
}

TEST(TerminalInput, ALoneEscIsTheEscKeyOnceItsPauseHasPassed) {
  ScriptedTerminal port;
  Backend backend(port, BlinkStyle::Terminal);
  port.arrivals = {{0, "\x1b", {}}};
  EXPECT_EQ(backend.read(), KeyEvent::character(27));
  EXPECT_EQ(port.now, KeyDecoder::kEscapeTimeoutMs);
}

// A wait with decoded keys at hand gives them without asking the terminal again, unless an event
// is known to wait.
TEST(TerminalInput, AWaitWithKeysAtHandDoesNotAskTheTerminal) {
  ScriptedTerminal port;
  BackendPort& input = port;
  port.arrivals = {{0, "a\x1b", {}}};
  std::vector<KeyEvent> keys;
  ASSERT_TRUE(input.wait(-1).input);
  ASSERT_TRUE(input.read(keys));
  EXPECT_EQ(keys, std::vector{KeyEvent::character('a')});
  // Its pause makes the ESC the Esc key; nobody reads it yet.
  ASSERT_TRUE(input.wait(-1).input);
  EXPECT_EQ(port.now, KeyDecoder::kEscapeTimeoutMs);
  const int waits = port.waits;
  EXPECT_TRUE(input.wait(-1).input);
  EXPECT_EQ(port.waits, waits);

  port.arrivals = {{port.now, {}, TerminalSize{100, 40}}};
  const PortWake wake = input.wait(-1);
  EXPECT_TRUE(wake.input && wake.resized);
  EXPECT_EQ(port.waits, waits + 1);
  keys.clear();
  ASSERT_TRUE(input.read(keys));
  EXPECT_EQ(keys, std::vector{KeyEvent::character(27)});
}

// A keyboard signal typed for a child flushes the terminal's queues as the terminal comes back, and
// may lose the request or its answer: a query that waits sends it again and waits as long again.
// An answer to the first that still comes is a late reply, never a key (here CSI 1;7 R, which
// would be F3 with modifiers).
TEST(TerminalInput, AFlushWhileAReplyIsAwaitedSendsTheRequestAgain) {
  ScriptedTerminal port;
  Backend backend(port, BlinkStyle::Terminal);
  port.arrivals = {{0, "\x1b[?62;4c", {}}};
  ASSERT_EQ(port.queryUntil<DeviceAttributes>(backend, "\x1b[c").size(), 1u);
  port.sent.clear();
  port.flushes = {1900};
  port.arrivals = {{2500, "\x1b[1;7R", {}}, {2510, "\x1b[1;7R", {}}, {2600, "x", {}}};
  EXPECT_EQ(port.query<CursorPosition>(backend, "\x1b[6n"), (CursorPosition{1, 7})) << "waited past the first 2 s";
  EXPECT_EQ(port.sent, "\x1b[6n\x1b[6n");
  EXPECT_EQ(backend.read(), KeyEvent::character('x'));

  // A flush while no query waits sends nothing.
  port.flushes = {2700};
  port.arrivals = {{2800, "y", {}}};
  EXPECT_EQ(backend.read(), KeyEvent::character('y'));
  EXPECT_EQ(port.sent, "\x1b[6n\x1b[6n");
}

// The strings asked stay replies after the wait for them, whenever they come, while keys typed
// meanwhile stay keys; no longer once the reply that ends their batch has come (a terminal answers
// in order), nor kLateReplyMs after they were asked.
TEST(TerminalInput, StringsAskedAreRepliesWhenTheyComeLateButNotAfterTheirBatchHasEnded) {
  ScriptedTerminal port;
  Backend backend(port, BlinkStyle::Terminal);
  const std::string styleAnswer = "\x1bP1$r2 q\x1b\\";
  const std::string colorAnswer = "\x1b]12;rgb:aa/aa/aa\x1b\\";
  port.askAhead("\x1b]12;?\x1b\\");  // sent with the start sequence
  EXPECT_TRUE(port.queryUntil<DeviceAttributes>(backend, "\x1bP$q q\x1b\\\x1b[c").empty());
  // Past the longest round trip, no reply is awaited any more.
  port.arrivals = {{2100, "\x1bP", {}}, {2300, "1", {}}, {2500, styleAnswer + colorAnswer, {}}, {2600, " ", {}}};
  EXPECT_EQ(backend.read(), KeyEvent::extended(0x19)) << "Alt+P typed, given at its pause";
  EXPECT_EQ(backend.read(), KeyEvent::character('1'));
  EXPECT_EQ(backend.read(), KeyEvent::character(' ')) << "the late answers typed nothing";

  // Their batch's last reply ends it: the same string is now typed.
  port.arrivals = {{3000, "\x1b[?62c", {}}, {3100, styleAnswer, {}}};
  EXPECT_EQ(backend.read(), KeyEvent::extended(0x19));
  EXPECT_EQ(backend.read(), KeyEvent::character('1'));

  // A batch that never ends: its strings are replies for kLateReplyMs.
  while (backend.poll()) {
  }
  EXPECT_TRUE(port.queryUntil<DeviceAttributes>(backend, "\x1bP$q q\x1b\\\x1bP$q q\x1b\\\x1b[c").empty());
  const std::int64_t asked = port.now;
  port.arrivals = {{asked + 30000, styleAnswer + "a", {}}, {asked + kLateReplyMs, styleAnswer, {}}};
  EXPECT_EQ(backend.read(), KeyEvent::character('a'));
  EXPECT_EQ(backend.read(), KeyEvent::extended(0x19));
}

TEST(TerminalInput, AQueryThatCannotBeSentAnswersNothingAndIsNotWaitedFor) {
  ScriptedTerminal port;
  Backend backend(port, BlinkStyle::Terminal);
  port.connected = false;
  EXPECT_EQ(port.query<CursorPosition>(backend, "\x1b[6n"), std::nullopt);
  EXPECT_TRUE(port.queryUntil<DeviceAttributes>(backend, "\x1b[c").empty());
  EXPECT_EQ(port.now, 0);
}

}  // namespace
}  // namespace meridante
