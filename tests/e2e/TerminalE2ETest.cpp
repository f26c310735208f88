// The terminal given back while stopped, waits that sleep, and refused starts (the ways out: EndingsE2ETest).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

TEST(TerminalGivenBack, WhileStoppedFromOutsideAndTakenAgainOnContinue) {
  LaunchOptions options;
  options.jobControl = true;
  PtySession session(options);
  ASSERT_TRUE(reachMenu(session)) << session.dump();

  session.signal(SIGTSTP);
  ASSERT_TRUE(session.waitUntil([&] { return session.stopped(); }));
  // Stopped, it has written all it will; the screen shows it once it is read.
  session.waitUntil([&] { return session.cursorVisible(); });
  EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings())) << describeSettings(session.settings());
  EXPECT_TRUE(session.cursorVisible());

  // Whatever ran meanwhile drew over the screen.
  session.scribble("\x1b[0m\x1b[H\x1b[2J$ jobs\r\n[1]+  Stopped  meridante\r\n");
  session.signal(SIGCONT);
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session) && session.rawMode(); })) << session.dump();
  EXPECT_FALSE(session.cursorVisible());
  EXPECT_EQ(session.cell(24, 1).glyph, U' ') << session.dump();

  session.type("s");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
  EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings())) << describeSettings(session.settings());
}

TEST(TerminalGivenBack, ATerminalThatStopsReadingCannotHoldTheProgramPastASignal) {
  const std::vector<int> signals = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};
  auto sessions = sessionsAtMenu(std::vector<LaunchOptions>(signals.size()));
  ASSERT_EQ(sessions.size(), signals.size());
  for (std::size_t i = 0; i < signals.size(); ++i) {
    PtySession& session = *sessions[i];
    SCOPED_TRACE(strsignal(signals[i]));
    // The terminal reads no more, as over a frozen link; each resize makes the program draw
    // the whole screen again, until its writes block.
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    for (bool wide = true; !session.blockedWriting() && std::chrono::steady_clock::now() < giveUp; wide = !wide) {
      session.resize(wide ? 30 : 25, wide ? 100 : 80);
      std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(session.blockedWriting());
    session.signal(signals[i]);
    const auto status = session.waitForExit(1s, false);
    ASSERT_TRUE(status.has_value()) << "still running 1 s after the signal";
    EXPECT_EQ(*status, killedBy(signals[i])) << describe(*status);
    EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings())) << describeSettings(session.settings());
  }
}

TEST(TerminalGivenBack, RepliesOnTheirWayWhenASignalComesAreReadByTheProgramAndNotByTheShell) {
  for (const int signal : {SIGTERM, SIGTSTP}) {
    SCOPED_TRACE(strsignal(signal));
    LaunchOptions options;
    options.jobControl = true;  // the terminal stays open after the program, with what it was sent
    options.replyDelay = 800ms;
    PtySession session(options);
    // The start-up queries are out and their answers on the way: the program shows its title.
    ASSERT_TRUE(session.waitUntil([&] { return session.repliesDue() > 0; }));
    session.signal(signal);
    if (signal == SIGTSTP) {
      ASSERT_TRUE(session.waitUntil([&] { return session.stopped(); }));
    } else {
      const auto status = session.waitForExit();
      ASSERT_TRUE(status.has_value());
      EXPECT_EQ(*status, killedBy(signal)) << describe(*status);
    }
    ASSERT_TRUE(session.waitUntil([&] { return session.repliesDue() == 0; }));
    EXPECT_EQ(session.takeUnreadInput(), "") << "left for the shell to read as typed";
    EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings())) << describeSettings(session.settings());
  }
}

TEST(TerminalGivenBack, WaitsSleepInTheKernel) {
  PtySession session;
  ASSERT_TRUE(session.waitUntil([&] { return session.rawMode(); }));
  // The title's pause loops on the clock: each reading waits for the next hundredth.
  const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
  const long atStart = session.cpuTicks();
  session.pump(1s);
  EXPECT_LE(session.cpuTicks() - atStart, ticksPerSecond / 4)
      << "the clock loop takes a quarter of a processor or more";

  session.type(" ");
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
  const long atMenu = session.cpuTicks();
  session.pump(500ms);
  EXPECT_LE(session.cpuTicks() - atMenu, 2) << "a wait for a key must sleep in the kernel";
}

struct Detached {
  int waitStatus = 0;
  std::string out;
  std::string err;
};

// Runs the program with standard input from a given descriptor and its output into pipes, or its
// standard output into a given descriptor.
Detached runDetached(std::vector<std::string> arguments, int input, int output = -1) {
  int out[2], err[2];
  EXPECT_EQ(::pipe(out), 0);
  EXPECT_EQ(::pipe(err), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_adddup2(&actions, output >= 0 ? output : out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  arguments.insert(arguments.begin(), MERIDANTE_BINARY);
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  char term[] = "TERM=xterm-256color";
  char* envp[] = {term, nullptr};
  pid_t pid = -1;
  EXPECT_EQ(::posix_spawn(&pid, MERIDANTE_BINARY, &actions, nullptr, argv.data(), envp), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  Detached result;
  const auto drain = [](int fd, std::string& into) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
  };
  drain(out[0], result.out);
  drain(err[0], result.err);
  ::waitpid(pid, &result.waitStatus, 0);
  return result;
}

TEST(ProgramStart, HelpAndVersionGoToStandardOutput) {
  const int nothing = ::open("/dev/null", O_RDONLY);
  const Detached help = runDetached({"--help"}, nothing);
  EXPECT_TRUE(WIFEXITED(help.waitStatus) && WEXITSTATUS(help.waitStatus) == 0);
  EXPECT_TRUE(help.out.starts_with("Uso: meridante")) << help.out;
  EXPECT_EQ(help.err, "");
  const Detached version = runDetached({"--version"}, nothing);
  EXPECT_TRUE(WIFEXITED(version.waitStatus) && WEXITSTATUS(version.waitStatus) == 0);
  EXPECT_EQ(version.out, "meridante " MERIDANTE_VERSION "\n");
  const Detached wrong = runDetached({"--colors=8"}, nothing);
  EXPECT_TRUE(WIFEXITED(wrong.waitStatus) && WEXITSTATUS(wrong.waitStatus) == 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_NE(wrong.err.find("--colors"), std::string::npos) << wrong.err;
  EXPECT_EQ(runDetached({"-h"}, nothing).out, help.out);

  // An escape sequence in an argument is shown escaped, never sent to the terminal.
  const Detached escaped = runDetached({"--graphics=\x1b]0;owned\x07"}, nothing);
  EXPECT_EQ(escaped.err.find('\x1b'), std::string::npos) << escaped.err;
  EXPECT_NE(escaped.err.find("'\\x1b]0;owned\\x07'"), std::string::npos) << escaped.err;

  // Help that cannot be written is an error that says so.
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const Detached unwritten = runDetached({"--help"}, nothing, full);
  EXPECT_TRUE(WIFEXITED(unwritten.waitStatus) && WEXITSTATUS(unwritten.waitStatus) == 2);
  EXPECT_NE(unwritten.err.find("não foi possível escrever a ajuda"), std::string::npos) << unwritten.err;
  ::close(full);
  ::close(nothing);
}

TEST(ProgramStart, WithoutATerminalItSaysSoAndTouchesNothing) {
  const int nothing = ::open("/dev/null", O_RDONLY);
  const Detached noInput = runDetached({}, nothing);
  EXPECT_TRUE(WIFEXITED(noInput.waitStatus) && WEXITSTATUS(noInput.waitStatus) == 2);
  EXPECT_EQ(noInput.out, "");
  EXPECT_EQ(std::count(noInput.err.begin(), noInput.err.end(), '\n'), 1) << noInput.err;
  ::close(nothing);

  // Input from a terminal, output into a pipe: the terminal's settings stay as they are.
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before{};
  ::tcgetattr(slave, &before);
  const Detached noOutput = runDetached({}, slave);
  EXPECT_TRUE(WIFEXITED(noOutput.waitStatus) && WEXITSTATUS(noOutput.waitStatus) == 2);
  EXPECT_EQ(noOutput.out, "");
  EXPECT_EQ(std::count(noOutput.err.begin(), noOutput.err.end(), '\n'), 1) << noOutput.err;
  termios after{};
  ::tcgetattr(slave, &after);
  EXPECT_TRUE(sameSettings(before, after));
  ::close(slave);
  ::close(master);
}

TEST(ProgramStart, ATerminalThatCannotPlaceTheCursorIsRefused) {
  const std::vector<std::optional<std::string>> refused = {"dumb", "", std::nullopt};
  for (const auto& term : refused) {
    SCOPED_TRACE(term.value_or("unset"));
    LaunchOptions options;
    options.environment = {{"TERM", term}};
    PtySession session(options);
    const auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, exitedWith(2)) << describe(*status);
    EXPECT_TRUE(session.showsText("TERM")) << session.dump();
    EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings()));
  }
}

}  // namespace
}  // namespace meridante::e2e
