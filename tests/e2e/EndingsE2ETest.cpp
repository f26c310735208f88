// Every way out of the program: the documented exit status, and the terminal given back as found.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

constexpr std::string_view kFrequencyPrompt = "     Insira o período: ";
constexpr std::string_view kCyclesPrompt = "Numero de ciclos (0 para sair): ";
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";
// libvterm shows the terminal's default cursor shape (DECSCUSR 0) as a block.
constexpr int kDefaultCursorShape = 1;

struct Ending {
  std::string name;
  LaunchOptions options;
  // From the menu to the end, with what the program shows on the way.
  std::function<void(PtySession&)> leave;
  ExitStatus expected;
  // How long the end may take once it was asked for.
  std::chrono::milliseconds within = kPatience;
  // A signal ends the program where it stands: the screen keeps the menu.
  bool keepsTheMenu = false;
  // When its other side has closed, there is no terminal left to give back.
  bool terminalRemains = true;
  // The shell's prompt starts on the row below the last one that holds this text (the fatal
  // report's last line break, the notice's last line); nothing checked when empty.
  std::string endsBelow{};
  // What the program's output must hold: a sanitizer's report.
  std::string reported{};
};

struct WayOut {
  const char* name;
  std::function<void(PtySession&)> leave;
};

LaunchOptions withEnvironment(std::string name, std::string value) {
  LaunchOptions options;
  options.environment = {{std::move(name), std::move(value)}};
  return options;
}

// Under a login shell that stays after the program, so that the terminal keeps the settings
// that the program left (the system resets a pseudo-terminal that nothing holds open).
LaunchOptions underALoginShell() {
  LaunchOptions options;
  options.jobControl = true;
  return options;
}

LaunchOptions ignoring(int signal) {
  LaunchOptions options;
  options.ignoredSignals = {signal};
  return options;
}

// The fatal report's key wait: the program sleeps reading the terminal until a key comes.
void answerTheReport(PtySession& session, std::string_view key) {
  ASSERT_TRUE(session.waitUntil([&] { return session.waitingForKey(); })) << "the report waits for a key";
  EXPECT_TRUE(session.running());
  session.type(key);
}

auto bySignal(int signal) {
  return [signal](PtySession& session) { session.signal(signal); };
}

std::vector<Ending> endings() {
  std::vector<Ending> table;
  table.push_back({"S on the menu", {}, [](PtySession& s) { s.type("s"); }, exitedWith(0)});
  table.push_back({.name = "the fatal report: an interpreter that cannot start",
                   .options = withEnvironment("SHELL", "/nonexistent/shell"),
                   .leave =
                       [](PtySession& s) {
                         s.type("d");
                         ASSERT_TRUE(s.waitForText(kHitAnyKey)) << s.dump();
                         EXPECT_TRUE(s.showsText("Illegal function call in module ")) << s.dump();
                         answerTheReport(s, "\r");
                       },
                   .expected = exitedWith(1),
                   .endsBelow = std::string(kHitAnyKey)});
  table.push_back({.name = "*Break*: Ctrl+C in a number entry",
                   .options = {},
                   .leave =
                       [](PtySession& s) {
                         s.type("f");
                         ASSERT_TRUE(s.waitForText(kFrequencyPrompt)) << s.dump();
                         s.type("12\x03");
                         ASSERT_TRUE(s.waitForText(kHitAnyKey)) << s.dump();
                         EXPECT_TRUE(s.row(9).starts_with(std::string(kFrequencyPrompt) + "12*Break*")) << s.dump();
                         EXPECT_TRUE(s.row(10).starts_with(kHitAnyKey)) << s.dump();
                         answerTheReport(s, "x");
                       },
                   .expected = exitedWith(130),
                   .endsBelow = std::string(kHitAnyKey)});
  table.push_back({.name = "Ctrl+C on the notice of a terminal too small",
                   .options = {},
                   .leave =
                       [](PtySession& s) {
                         s.resize(12, 40);
                         ASSERT_TRUE(s.waitForText("encerra o programa.")) << s.dump();
                         s.type("\x03");
                       },
                   .expected = exitedWith(130),
                   .endsBelow = "encerra o programa."});
  table.push_back({"*Break*: Ctrl+C in the sine plot's entry", {},
                   [](PtySession& s) {
                     s.type("g");
                     ASSERT_TRUE(s.waitForText(kCyclesPrompt)) << s.dump();
                     s.type("3\r");
                     ASSERT_TRUE(s.waitUntil([&] { return s.row(24).find(kCyclesPrompt) != std::string::npos; }))
                         << s.dump();
                     s.type("\x03");
                     ASSERT_TRUE(s.waitForText(kHitAnyKey)) << s.dump();
                     answerTheReport(s, " ");
                   },
                   exitedWith(130)});
  // Every signal whose default action ends the program.
  const std::vector<int> endingSignals = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT,   SIGABRT,  SIGPIPE, SIGUSR1,
                                          SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,   SIGXCPU,  SIGXFSZ, SIGTRAP,
                                          SIGSYS,  SIGIO,   SIGPWR,    SIGSTKFLT, SIGRTMIN, SIGRTMAX};
  for (const int signal : endingSignals) {
    table.push_back({strsignal(signal), underALoginShell(), bySignal(signal), killedBy(signal), kPatience, true});
  }
  // A fault inside the program: sent with kill from outside, it reaches the handler just as a
  // crash does (the handler does not look at where a signal came from), and no debug hook is
  // needed in the program. With the sanitizers the fault is theirs to report; the abort that
  // ends their report gives the terminal back.
#ifdef MERIDANTE_SANITIZED
  LaunchOptions sanitized = underALoginShell();
  sanitized.environment = {{"ASAN_OPTIONS", "abort_on_error=1"}};
  table.push_back({.name = "a crash (SIGSEGV), reported by the sanitizer",
                   .options = sanitized,
                   .leave = bySignal(SIGSEGV),
                   .expected = killedBy(SIGABRT),
                   .reported = "ERROR: AddressSanitizer: SEGV"});
#else
  table.push_back({"a crash (SIGSEGV)", underALoginShell(), bySignal(SIGSEGV), killedBy(SIGSEGV), kPatience, true});
#endif
  table.push_back({"SIGTERM while a number is typed", {},
                   [](PtySession& s) {
                     s.type("p");
                     ASSERT_TRUE(s.waitForText("Insira a freqüência: ")) << s.dump();
                     s.type("4");
                     ASSERT_TRUE(s.waitUntil([&] { return s.cursorVisible() && s.cursorShape() == 2; }));
                     s.signal(SIGTERM);
                   },
                   killedBy(SIGTERM)});
  table.push_back({"its other side closes", {}, [](PtySession& s) { s.closeTerminal(); }, killedBy(SIGHUP), 1s, false, false});
  table.push_back({"its other side closes, under nohup", ignoring(SIGHUP), [](PtySession& s) { s.closeTerminal(); },
                   exitedWith(129), 1s, false, false});
  return table;
}

TEST(EveryWayOut, EndsWithTheDocumentedStatusAndGivesTheTerminalBackAsFound) {
  const std::vector<Ending> table = endings();
  std::vector<LaunchOptions> options;
  for (const Ending& e : table) options.push_back(e.options);
  auto sessions = sessionsAtMenu(options);
  ASSERT_EQ(sessions.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Ending& ending = table[i];
    PtySession& session = *sessions[i];
    SCOPED_TRACE(ending.name);
    ending.leave(session);
    const auto status = session.waitForExit(ending.within);
    ASSERT_TRUE(status.has_value()) << "still running " << ending.within.count() << " ms later\n" << session.dump();
    EXPECT_EQ(*status, ending.expected) << describe(*status);
    if (!ending.terminalRemains) continue;
    // `stty -g` shows these fields of the terminal's settings.
    EXPECT_TRUE(sameSettings(session.settings(), session.initialSettings())) << describeSettings(session.settings());
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_EQ(session.cursorShape(), kDefaultCursorShape);
    EXPECT_TRUE(session.penIsDefault()) << "colors and attributes reset";
    if (!ending.endsBelow.empty()) {
      int lastRow = 0;
      for (int row = 1; row <= 25; ++row) {
        if (session.row(row).find(ending.endsBelow) != std::string::npos) lastRow = row;
      }
      EXPECT_NE(lastRow, 0) << session.dump();
      EXPECT_EQ(session.cursor(), (std::pair{lastRow + 1, 1})) << session.dump();
    }
    if (ending.keepsTheMenu) {
      EXPECT_TRUE(showsMenu(session)) << "the screen keeps its content:\n" << session.dump();
    }
    if (!ending.reported.empty()) {
      EXPECT_NE(session.output().find(ending.reported), std::string::npos) << session.dump();
    }
    EXPECT_TRUE(session.autowraps()) << "long lines wrap again";
  }
}

// The state that the last of the program's switches of a private mode left: 'h', 'l', or none.
char lastSwitch(std::string_view output, int mode) {
  const std::string set = "\x1b[?" + std::to_string(mode) + "h";
  const std::string reset = "\x1b[?" + std::to_string(mode) + "l";
  const std::size_t lastSet = output.rfind(set);
  const std::size_t lastReset = output.rfind(reset);
  if (lastSet == std::string_view::npos && lastReset == std::string_view::npos) return 0;
  if (lastReset == std::string_view::npos) return 'h';
  if (lastSet == std::string_view::npos) return 'l';
  return lastSet > lastReset ? 'h' : 'l';
}

// The user's terminal as the program finds it: a steady underline cursor, no autowrap, Alt sending
// ESC (which this libvterm does not know: answered by script). The program asks at start and
// gives each back as it was, to the shell escape's interpreter too.
TEST(EveryWayOut, TheTerminalsOwnSettingsAreGivenBackAsFound) {
  const std::vector<WayOut> ways = {
      {"S on the menu", [](PtySession& s) { s.type("s"); }},
      {"SIGTERM", [](PtySession& s) { s.signal(SIGTERM); }},
      {"the shell escape, then S",
       [](PtySession& s) {
         s.type("d");
         ASSERT_TRUE(s.waitUntil([&] { return interpreterReads(s); })) << s.dump();
         EXPECT_EQ(lastSwitch(s.output(), 1036), 'h') << "Alt for the interpreter as found";
         EXPECT_FALSE(s.autowraps()) << "autowrap for the interpreter as found";
         s.type("exit\r");
         ASSERT_TRUE(s.waitUntil([&] { return showsMenu(s) && s.rawMode(); })) << s.dump();
         s.type("s");
       }},
  };
  LaunchOptions options;
  options.replies = {{"\x1b[?1036$p", "\x1b[?1036;1$y"}};
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    // One at a time: the answers must come within the program's first wait.
    PtySession session(options);
    session.scribble("\x1b[4 q\x1b[?7l");  // before anything the program wrote is read
    ASSERT_TRUE(reachMenu(session)) << session.dump();
    way.leave(session);
    ASSERT_TRUE(session.waitForExit().has_value()) << session.dump();
    EXPECT_EQ(session.cursorShape(), 2) << "an underline, as found";
    EXPECT_FALSE(session.cursorBlinks()) << "steady, as found";
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_EQ(lastSwitch(session.output(), 1036), 'h') << "Alt sends ESC, as found";
    EXPECT_FALSE(session.autowraps()) << "no autowrap, as found";
  }
}

int rowWith(const PtySession& session, std::string_view text) {
  for (int row = 1; row <= 25; ++row) {
    if (session.row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

// A signal ends the program where it stands, and the cursor is left at the start of the row below
// the program's own, so that the shell's prompt does not run into the page's text.
TEST(EveryWayOut, ASignalLeavesTheCursorAtTheStartOfTheRowBelowTheProgramsOwn) {
  struct Case {
    std::string name;
    // From the menu to where the signal comes; gives the row that the cursor must end on.
    std::function<int(PtySession&)> reach;
  };
  const std::vector<Case> cases = {
      {"the error page, after its last text",
       [](PtySession& s) {
         s.type("f");
         EXPECT_TRUE(s.waitForText(kFrequencyPrompt)) << s.dump();
         s.type("0\r");
         EXPECT_TRUE(s.waitForText("PRESSIONE ESPACO PARA CONTINUAR")) << s.dump();
         EXPECT_TRUE(s.settle()) << s.dump();
         return rowWith(s, "PRESSIONE ESPACO PARA CONTINUAR") + 1;
       }},
      {"a number being typed",
       [](PtySession& s) {
         s.type("f");
         EXPECT_TRUE(s.waitForText(kFrequencyPrompt)) << s.dump();
         s.type("4");
         EXPECT_TRUE(s.waitUntil([&] {
           return s.cursorVisible() && s.row(s.cursor().first).find("4") != std::string::npos;
         })) << s.dump();
         return s.cursor().first + 1;
       }},
      {"the sine plot's band, on its last row",
       [](PtySession& s) {
         s.type("g");
         EXPECT_TRUE(s.waitForText(kCyclesPrompt)) << s.dump();
         s.type("3\r");
         EXPECT_TRUE(s.waitUntil([&] { return s.row(24).find(kCyclesPrompt) != std::string::npos; })) << s.dump();
         EXPECT_TRUE(s.settle()) << s.dump();
         return 25;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session;
    ASSERT_TRUE(reachMenu(session)) << session.dump();
    const int expectedRow = c.reach(session);
    session.signal(SIGTERM);
    const auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value()) << session.dump();
    EXPECT_EQ(*status, killedBy(SIGTERM)) << describe(*status);
    EXPECT_EQ(session.cursor(), (std::pair{expectedRow, 1})) << session.dump();
  }
}

}  // namespace
}  // namespace meridante::e2e
