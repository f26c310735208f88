// The POSIX platform's parts that need no terminal: raw settings, checks, arguments, clock.
#include <gtest/gtest.h>

#include <termios.h>

#include "console/posix/InterpreterCommand.h"
#include "console/posix/PosixClock.h"
#include "console/posix/TerminalCheck.h"
#include "console/posix/TerminalGuard.h"

namespace meridante {
namespace {

// Settings of a line-editing terminal, chosen to differ from what raw mode needs: seven bits with
// parity, Enter translated to a line feed, and reads that may return empty. A rawSettings that
// handed its input back would fail the checks.
termios cookedSettings() {
  termios t{};
  t.c_iflag = ICRNL | IXON | IXANY | IMAXBEL | BRKINT | IUTF8;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CS7 | PARENB | CREAD;
  t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL | ECHOKE;
  // With these two values a read gives up after half a second without a byte; raw mode's 1 and 0
  // make it block until one arrives.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 5;
  t.c_cc[VINTR] = 3;
  return t;
}

TEST(RawSettings, KeysArriveAsTheyAreTypedWithOutputProcessingLeftAsFound) {
  const termios cooked = cookedSettings();
  const termios raw = rawSettings(cooked);
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u) << "no echo, no line editing, Ctrl+C as code 3";
  EXPECT_EQ(raw.c_iflag & (IXON | IXOFF | IXANY), 0u) << "Ctrl+S and Ctrl+Q reach the program";
  EXPECT_EQ(raw.c_iflag & (ICRNL | INLCR | IGNCR), 0u) << "Enter arrives as a carriage return";
  EXPECT_EQ(raw.c_iflag & BRKINT, 0u);
  EXPECT_EQ(raw.c_iflag & IUTF8, static_cast<tcflag_t>(IUTF8));
  // The character size is a field of several bits, not a flag, so it is masked with CSIZE and
  // compared whole. Eight bits without parity are needed for UTF-8 bytes to arrive intact.
  EXPECT_EQ(raw.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(raw.c_cflag & PARENB, 0u);
  EXPECT_EQ(raw.c_oflag, cooked.c_oflag);
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
}

TEST(RawSettings, ALineFeedReturnsToColumnOneOnlyWithOutputProcessingThatAddsTheCarriageReturn) {
  termios t = cookedSettings();
  EXPECT_TRUE(lineFeedReturns(t));
  EXPECT_TRUE(lineFeedReturns(rawSettings(t)));
  t.c_oflag = OPOST;
  EXPECT_FALSE(lineFeedReturns(t));
  // ONLCR has an effect only while OPOST is set, so this flag alone must not count as a returning
  // line feed.
  t.c_oflag = ONLCR;
  EXPECT_FALSE(lineFeedReturns(t)) << "no output processing at all";
}

TEST(TerminalCheck, RefusesWhatCannotShowTheScreen) {
  // An empty optional means the terminal is accepted; otherwise it holds the message to show.
  // Unset and empty TERM are told apart by their wording.
  EXPECT_FALSE(terminalRefusal(true, true, "xterm-256color").has_value());
  EXPECT_FALSE(terminalRefusal(true, true, "linux").has_value());
  EXPECT_TRUE(terminalRefusal(false, true, "xterm").has_value());
  EXPECT_TRUE(terminalRefusal(true, false, "xterm").has_value());
  EXPECT_NE(terminalRefusal(true, true, std::nullopt)->find("não está definida"), std::string::npos);
  EXPECT_NE(terminalRefusal(true, true, "")->find("TERM está vazia"), std::string::npos);
  EXPECT_TRUE(terminalRefusal(true, true, "dumb").has_value());
  EXPECT_NE(terminalRefusal(true, true, "dumb")->find("TERM"), std::string::npos);
}

TEST(InterpreterCommand, ShellFromTheEnvironmentOrTheSystemDefault) {
  using Args = std::vector<std::string>;
  EXPECT_EQ(interpreterArguments("/bin/zsh", ""), Args{"/bin/zsh"});
  EXPECT_EQ(interpreterArguments(std::nullopt, ""), Args{"/bin/sh"});
  EXPECT_EQ(interpreterArguments("", ""), Args{"/bin/sh"});
  // "cls" is not passed on as typed but becomes the terminal's own clear, where -x keeps the
  // scrollback. An empty command line gets no -c, which leaves the shell interactive.
  EXPECT_EQ(interpreterArguments("/bin/bash", "cls"), (Args{"/bin/bash", "-c", "clear -x"}));
  // The command line is one argument, never split or reparsed here.
  EXPECT_EQ(interpreterArguments("/bin/sh", "echo a; echo b"), (Args{"/bin/sh", "-c", "echo a; echo b"}));
  EXPECT_TRUE(clearsScreen("cls"));
  EXPECT_FALSE(clearsScreen(""));
}

TEST(PosixClock, EachReadingIsALaterHundredthSoThatALoopOnTheClockSleeps) {
  PosixClock clock;
  // Folds a time into hundredths since midnight, so 01:02:03.04 becomes 3723 * 100 + 4 = 372304
  // and two readings compare as plain integers.
  const auto hundredthsOf = [](TimeOfDay t) { return ((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths; };
  TimeOfDay previous = clock.now();
  for (int i = 0; i < 5; ++i) {
    const TimeOfDay t = clock.now();
    EXPECT_GE(t.hour, 0);
    EXPECT_LT(t.hour, 24);
    EXPECT_LT(t.minute, 60);
    EXPECT_LT(t.second, 61);
    EXPECT_LT(t.hundredths, 100);
    // Equal readings fail, since a loop waiting on the clock would then spin. A smaller one passes
    // only within the first second of the day, as when 8639999 is followed by 0.
    if (hundredthsOf(t) > hundredthsOf(previous) || hundredthsOf(t) < 100) {
      SUCCEED();  // later, or past midnight
    } else {
      ADD_FAILURE() << "a reading did not move on from " << hundredthsOf(previous) << " to " << hundredthsOf(t);
    }
    previous = t;
  }
}

}  // namespace
}  // namespace meridante
