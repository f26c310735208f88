// The shell escape and the exit through a stand-in interpreter named by SHELL.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

constexpr std::string_view kStandInShell = R"(#!/bin/sh
# Records how it was started, one line per run, then does what it was asked.
{ printf 'argc=%s' "$#"; for a in "$@"; do printf ' [%s]' "$a"; done; printf '\n'; } >> "$SHELL_RECORD"
if [ "$1" = "-c" ]; then eval "$2"; exit; fi
printf 'SHELL-OK'
read -r line
printf '%s' "$line" > "$SHELL_RECORD-line"
exit 0
)";

constexpr std::string_view kExitMessage = "<< EXIT VOLTA AO PROGRAMA >>";

class ShellInATerminal : public testing::Test {
 protected:
  ShellInATerminal() {
    writeExecutable(scratch_.file("shell"), kStandInShell);
    options_.environment = {{"SHELL", scratch_.file("shell")}, {"SHELL_RECORD", scratch_.file("record")}};
  }
  std::string record() const { return readFile(scratch_.file("record")); }
  // The first line typed into the interactive run, as the stand-in read it.
  std::string firstLine() const { return readFile(scratch_.file("record-line")); }
  // The system's own shell, interactive on the terminal: with job control, in a process group of
  // its own that it puts in the foreground. No start-up files; "$ " as its prompt.
  LaunchOptions systemShell() const {
    LaunchOptions options;
    options.environment = {{"SHELL", "/bin/sh"}, {"HOME", scratch_.path()}, {"ENV", std::nullopt}, {"PS1", "$ "}};
    return options;
  }

  ScratchDirectory scratch_;
  LaunchOptions options_;
};

TEST_F(ShellInATerminal, TheShellRunsBelowTheBlinkingMessageAndKeysTypedAfterItAreKept) {
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("d");
  ASSERT_TRUE(session.waitUntil([&] { return session.row(2).starts_with("SHELL-OK"); })) << session.dump();
  EXPECT_TRUE(session.row(1).starts_with(kExitMessage)) << session.dump();
  for (int column = 1; column <= static_cast<int>(kExitMessage.size()); ++column) {
    const ScreenCell cell = session.cell(1, column);
    EXPECT_TRUE(cell.blink) << "column " << column;
    EXPECT_EQ(cell.background, kBlue) << "column " << column;
    if (cell.glyph != U' ') {
      EXPECT_EQ(cell.foreground, kLightCyan) << "column " << column;
    }
  }
  EXPECT_EQ(record(), "argc=2 [-c] [clear -x]\nargc=0\n") << "cls cleared through the interpreter";
  EXPECT_FALSE(session.rawMode()) << "the interpreter gets the terminal as it was found";
  EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings())) << describeSettings(session.settings());
  EXPECT_TRUE(session.cursorVisible());
  EXPECT_EQ(session.cursorShape(), 2) << "an underline cursor";

  // The "f" is typed before the program has the terminal back: it is not lost.
  session.type("exit\rf");
  ASSERT_TRUE(session.waitForText("     Insira o período: ")) << session.dump();
  EXPECT_TRUE(session.rawMode());
  session.type("0\r ");
  EXPECT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
}

bool showsPrompt(const PtySession& session, int row, std::string_view prompt) {
  return session.row(row).starts_with(prompt);
}

TEST_F(ShellInATerminal, AStopSignalWhileTheShellRunsStopsNeitherTheShellNorTheProgram) {
  for (LaunchOptions options : {options_, systemShell()}) {
    const bool standIn = options.environment.front().second != "/bin/sh";
    SCOPED_TRACE(standIn ? "the stand-in" : "/bin/sh");
    options.jobControl = true;
    PtySession session(options);
    ASSERT_TRUE(reachMenu(session)) << session.dump();
    session.type("d");
    const std::string_view prompt = standIn ? "SHELL-OK" : "$ ";
    ASSERT_TRUE(session.waitUntil([&] { return showsPrompt(session, 2, prompt); })) << session.dump();
    session.signal(SIGTSTP);
    EXPECT_FALSE(session.waitUntil([&] { return session.stopped(); }, 300ms)) << "the program stopped";
    session.type("exit\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
    EXPECT_TRUE(session.rawMode());
  }
}

// The stand-in runs without job control of its own, as `sh -c` or a program named by SHELL does:
// Ctrl+Z stops it, and with it the program, until a job-control shell continues them both.
TEST_F(ShellInATerminal, CtrlZStopsTheProgramWithAShellWithoutJobControlAndBothGoOnWhenContinued) {
  const std::vector<std::pair<std::string, std::string>> finishes = {
      {"Enter", "\r"}, {"Ctrl+C", "\x03"}, {"Ctrl+\\", "\x1c"}};
  options_.jobControl = true;
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  for (const auto& [name, key] : finishes) {
    SCOPED_TRACE("then " + name);
    session.type("d");
    ASSERT_TRUE(session.waitUntil([&] { return session.row(2).starts_with("SHELL-OK") && !session.rawMode(); }))
        << session.dump();
    session.type("\x1a");
    ASSERT_TRUE(session.waitUntil([&] { return session.stopped(); })) << "the program waits for a stopped shell";
    EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings())) << describeSettings(session.settings());
    session.signalGroup(SIGCONT);
    ASSERT_TRUE(session.waitUntil([&] { return !session.stopped(); }));
    session.type(key);
    ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session) && session.rawMode(); })) << session.dump();
  }
}

TEST_F(ShellInATerminal, CtrlCTypedWhileTheTerminalIsHandedOverAndBackNeverEndsTheProgram) {
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  // Back at the menu: the program has read the "d" and waits for a key again, in raw mode. (A
  // Ctrl+C for the child also drops what the program wrote that the terminal had not shown yet,
  // so its output is no sign.)
  const auto backAtTheMenu = [&](long readsBefore) {
    return session.readCalls() > readsBefore && session.rawMode() && session.waitingForKeyWithoutDeadline();
  };
  for (int trial = 1; trial <= 10; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const long readsBefore = session.readCalls();
    session.type("d");
    // Ctrl+C as densely as the terminal takes it: each one ends the clear or the shell, until the
    // program has taken the terminal back from both. In raw mode they are the program's keys:
    // one at a time, each once the program waits again, so that they never come faster than the
    // menu reads them (a slow build would read one after the other and never be seen waiting).
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    bool back = false;
    while (!(back = backAtTheMenu(readsBefore)) && session.running() && std::chrono::steady_clock::now() < giveUp) {
      if (!session.rawMode() || (session.pendingInput() == 0 && session.waitingForKey())) session.type("\x03");
      session.pump(0ms);
    }
    ASSERT_TRUE(session.running()) << describe(*session.waitForExit(0ms));
    ASSERT_TRUE(back) << session.dump();
    ASSERT_TRUE(session.settle()) << session.dump();
  }
}

bool alive(pid_t pid) {
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

TEST_F(ShellInATerminal, AHangUpWhileTheShellRunsEndsTheShellToo) {
  LaunchOptions options = systemShell();
  options.jobControl = true;  // the login shell stays, as the terminal's session leader
  PtySession session(options);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("d");
  ASSERT_TRUE(session.waitUntil([&] { return showsPrompt(session, 2, "$ "); })) << session.dump();
  session.type("echo $$ > " + scratch_.file("pid") + "\r");
  ASSERT_TRUE(session.waitUntil([&] { return readFile(scratch_.file("pid")).ends_with("\n"); }));
  const pid_t shell = std::stoi(readFile(scratch_.file("pid")));
  ASSERT_TRUE(alive(shell));
  session.signal(SIGHUP);
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, killedBy(SIGHUP)) << describe(*status);
  EXPECT_TRUE(session.waitUntil([&] { return !alive(shell); }, 2s)) << "the shell still runs";
}

TEST_F(ShellInATerminal, AnswersThatComeLateReachNeitherTheShellNorThePromptAfterTheProgram) {
  options_.replyDelay = 800ms;
  {
    PtySession session(options_);
    ASSERT_TRUE(reachMenu(session)) << session.dump();
    session.type("d");
    ASSERT_TRUE(session.waitUntil([&] { return session.row(2).starts_with("SHELL-OK"); })) << session.dump();
    // Every answer is in the terminal before the line is typed: one the program left would be
    // part of the line that the shell reads.
    ASSERT_TRUE(session.waitUntil([&] { return session.repliesDue() == 0; }));
    session.type("exit\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
    EXPECT_EQ(firstLine(), "exit");
  }
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("s");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
  ASSERT_TRUE(session.waitUntil([&] { return session.repliesDue() == 0; }));
  EXPECT_EQ(session.takeUnreadInput(), "") << "typed at the next prompt";
}

// What the program shows once it is back from a shell, given what the shell did to the terminal.
struct TakingBack {
  std::string name;
  // The stand-in's script; empty for the system's own shell (job control: only it is told of a
  // resize).
  std::string_view script;
  // While the interactive shell waits for its first line, its prompt shown.
  std::function<void(PtySession&)> inTheShell;
  // Once the program waits for a key again.
  std::function<void(PtySession&)> back;
};

constexpr std::string_view kBannerShell = R"(#!/bin/sh
# Its clear prints a banner after clearing, and a line on row 25.
if [ "$1" = "-c" ]; then clear; printf 'BANNER\r\n\033[25;1Hrow 25\033[2;1H'; exit 0; fi
printf 'SHELL-OK'
read -r line
exit 0
)";

constexpr std::string_view kInsertModeShell = R"(#!/bin/sh
# Leaves insert mode on.
if [ "$1" = "-c" ]; then eval "$2"; exit; fi
printf 'SHELL-OK'
read -r line
printf '\033[4h'
exit 0
)";

constexpr std::string_view kApplicationModesShell = R"(#!/bin/sh
# Leaves the cursor keys and the keypad in their application modes, on the alternate screen.
if [ "$1" = "-c" ]; then eval "$2"; exit; fi
printf '\033[?1h\033=\033[?1049hSHELL-OK'
read -r line
exit 0
)";

// The screen of a program that was resized at the menu, nothing else run.
std::string resizedAtTheMenu(int rows, int columns) {
  PtySession session;
  if (!reachMenu(session)) return "no menu";
  session.resize(rows, columns);
  session.settle();
  return session.dump();
}

TEST_F(ShellInATerminal, BackFromTheShellTheProgramShowsWhatItDrawsOverWhatTheShellLeft) {
  const std::vector<TakingBack> cases = {
      {"a clear that prints after clearing", kBannerShell,
       [](PtySession& s) {
         EXPECT_TRUE(s.row(1).starts_with("BANNER ")) << s.dump();
         EXPECT_TRUE(s.row(2).starts_with(kExitMessage)) << s.dump();
         EXPECT_TRUE(s.row(25).starts_with("row 25 ")) << s.dump();
       },
       [](PtySession& s) { EXPECT_TRUE(showsMenu(s)) << s.dump(); }},
      {"insert mode left on", kInsertModeShell, [](PtySession&) {},
       [](PtySession& s) {
         ASSERT_TRUE(showsMenu(s)) << s.dump();
         ASSERT_TRUE(s.typeAndSettle("i") && !showsMenu(s)) << s.dump();
         ASSERT_TRUE(s.typeAndSettle("p")) << s.dump();
         EXPECT_TRUE(showsMenu(s)) << s.dump();
       }},
      {"application cursor keys and keypad, and the alternate screen, left on", kApplicationModesShell,
       [](PtySession& s) {
         EXPECT_EQ(s.keySends(VTERM_KEY_UP), "\x1bOA");
         EXPECT_EQ(s.keySends(VTERM_KEY_KP_1), "\x1bOq");
       },
       [](PtySession& s) {
         ASSERT_TRUE(showsMenu(s)) << s.dump();
         // The program's own keypad transmit mode, as xterm's entry sets it.
         EXPECT_EQ(s.keySends(VTERM_KEY_UP), "\x1bOA");
         EXPECT_EQ(s.keySends(VTERM_KEY_KP_1), "\x1bOq");
         s.type("s");
         ASSERT_TRUE(s.waitForExit().has_value());
         EXPECT_EQ(s.keySends(VTERM_KEY_UP), "\x1b[A") << "after the program";
         EXPECT_EQ(s.keySends(VTERM_KEY_KP_1), "1") << "after the program";
         // On the alternate screen still, leaving it would show what was there before the shell.
         s.scribble("\x1b[?1049l");
         EXPECT_FALSE(s.showsText(kExitMessage)) << s.dump();
       }},
      {"a window made smaller, 80 x 24", "", [](PtySession& s) { s.resize(24, 80); },
       [expected = resizedAtTheMenu(24, 80)](PtySession& s) { EXPECT_EQ(s.dump(), expected); }},
      {"a window made larger, 100 x 30, with the shell's output beside and below", "",
       [](PtySession& s) {
         s.resize(30, 100);
         s.scribble("\x1b[3;85Hbeside\x1b[28;1Hbelow");
       },
       [](PtySession& s) {
         EXPECT_TRUE(showsMenu(s)) << s.dump();
         EXPECT_EQ(s.row(3).substr(s.row(3).size() - 20), std::string(20, ' ')) << s.dump();
         EXPECT_EQ(s.row(28), std::string(100, ' ')) << s.dump();
         EXPECT_EQ(s.cell(3, 95).background, s.cell(24, 1).background) << "the margin has the clear color";
       }},
  };
  std::vector<LaunchOptions> options;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].script.empty()) {
      options.push_back(systemShell());
      continue;
    }
    const std::string shell = scratch_.file("shell-" + std::to_string(i));
    writeExecutable(shell, cases[i].script);
    options.push_back(options_);
    options.back().environment.front() = {"SHELL", shell};
  }
  auto sessions = sessionsAtMenu(options);
  ASSERT_EQ(sessions.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const TakingBack& c = cases[i];
    PtySession& session = *sessions[i];
    SCOPED_TRACE(c.name);
    session.type("d");
    ASSERT_TRUE(session.waitForText(c.script.empty() ? "$ " : "SHELL-OK")) << session.dump();
    c.inTheShell(session);
    session.type("exit\r");
    ASSERT_TRUE(session.waitUntil([&] { return session.rawMode(); }) && session.settle()) << session.dump();
    c.back(session);
  }
}

TEST_F(ShellInATerminal, AWindowResizedWhileTheShellRunsIsFilledWhenTheProgramIsBack) {
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("d");
  ASSERT_TRUE(session.waitUntil([&] { return session.row(2).starts_with("SHELL-OK"); })) << session.dump();
  session.resize(30, 100);
  session.scribble("\x1b[26;1Hleft over by the shell");
  session.type("exit\r");
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session) && session.row(26) == std::string(100, ' '); }))
      << session.dump();
  EXPECT_EQ(session.cell(3, 95).background, session.cell(24, 1).background) << "the margin has the clear color";
}

TEST_F(ShellInATerminal, CtrlCInTheShellEndsTheShellAndNotTheProgram) {
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("d");
  ASSERT_TRUE(session.waitUntil([&] { return session.row(2).starts_with("SHELL-OK"); })) << session.dump();
  session.type("\x03");
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
  EXPECT_TRUE(session.running());
  EXPECT_TRUE(session.rawMode());
}

TEST_F(ShellInATerminal, ATerminalThatNeverTellsTheCursorPositionDoesNotHoldTheProgramUp) {
  options_.answerQueries = false;
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("d");
  ASSERT_TRUE(session.waitUntil([&] { return session.row(2).starts_with("SHELL-OK"); })) << session.dump();
  EXPECT_TRUE(session.row(1).starts_with(kExitMessage)) << session.dump();
  session.type("exit\r");
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
  session.type("s");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
}

TEST_F(ShellInATerminal, TheExitClearsThroughTheInterpreter) {
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("s");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
  EXPECT_EQ(record(), "argc=2 [-c] [clear -x]\n");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(session.row(row), std::string(80, ' ')) << session.dump();
    EXPECT_EQ(session.cell(row, 40).background, kBlack) << "cleared in the terminal's own colors, row " << row;
  }
  EXPECT_EQ(session.cursor(), (std::pair{1, 1}));
}

// As after `seq 1 40; meridante`: the lines that scrolled off before the program started are
// still in the terminal's history when the shell escape and the exit have cleared the screen
// through the system's clear command.
TEST_F(ShellInATerminal, BothClearsKeepTheTerminalsScrollback) {
  PtySession session(systemShell());
  std::string earlier;
  for (int line = 1; line <= 40; ++line) earlier += "line " + std::to_string(line) + "\r\n";
  session.scribble(earlier);  // before anything the program wrote is read
  ASSERT_FALSE(session.history().empty());
  const std::string first = session.history().front();
  ASSERT_TRUE(first.starts_with("line 1 ")) << first;
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("d");
  ASSERT_TRUE(session.waitUntil([&] { return showsPrompt(session, 2, "$ "); })) << session.dump();
  session.type("exit\r");
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
  session.type("s");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
  EXPECT_FALSE(session.showsText("▓")) << session.dump();
  ASSERT_FALSE(session.history().empty()) << "the scrollback was erased";
  EXPECT_EQ(session.history().front(), first);
}

TEST_F(ShellInATerminal, WithoutAClearCommandTheScreenIsClearedAllTheSame) {
  options_.environment.push_back({"PATH", scratch_.path()});  // no clear program there
  PtySession session(options_);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("s");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
  EXPECT_FALSE(session.showsText("▓")) << session.dump();
  EXPECT_EQ(session.cursor(), (std::pair{1, 1}));
}

}  // namespace
}  // namespace meridante::e2e
