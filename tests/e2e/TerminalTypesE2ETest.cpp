// The program in terminals of other kinds: the Linux console, PuTTY, a cursor color asked and given back, modes a child
// leaves on.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ControlForms.h"
#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

using test::controlForms;

constexpr std::string_view kFrequencyPrompt = "     Insira o período: ";

// A shell that leaves what it is told to print on the terminal, and that says when it runs.
constexpr std::string_view kPrintingShell = R"(#!/bin/sh
if [ "$1" = "-c" ]; then exit 0; fi
printf '%b' "$CHILD_LEAVES"
printf 'SHELL-OK'
read -r line
exit 0
)";

class TerminalTypes : public testing::Test {
 protected:
  LaunchOptions withShell(std::string_view leaves = "") const {
    writeExecutable(scratch_.file("shell"), kPrintingShell);
    LaunchOptions options;
    options.environment = {{"SHELL", scratch_.file("shell")}, {"CHILD_LEAVES", std::string(leaves)}};
    return options;
  }

  // From the menu through the shell escape and back.
  static void throughTheShell(PtySession& session) {
    session.type("d");
    ASSERT_TRUE(session.waitForText("SHELL-OK")) << session.dump();
    session.type("exit\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session) && session.rawMode(); }) && session.settle())
        << session.dump();
  }

  ScratchDirectory scratch_;
};

// The whole session, from its start-up questions through an entry in both cursor marks, the
// sine plot, the shell escape and the end: only what the console's code acts on, so that no
// kernel's console prints any of it; its own cursor forms (cnorm, cvvis) for the line editor's
// marks.
TEST_F(TerminalTypes, TheLinuxConsoleGetsOnlyWhatItsCodeActsOn) {
  LaunchOptions options = withShell();
  options.environment.emplace_back("TERM", "linux");
  PtySession session(options);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("f");
  ASSERT_TRUE(session.waitForText(kFrequencyPrompt) && session.settle()) << session.dump();
  ASSERT_TRUE(session.typeAndSettle("12"));
  const std::size_t beforeInsert = session.output().size();
  ASSERT_TRUE(session.typeAndSettle("\x1b[2~"));  // Insert: the block
  EXPECT_NE(session.output().find("\x1b[?8c", beforeInsert), std::string::npos) << "cvvis";
  const std::size_t beforeEnter = session.output().size();
  ASSERT_TRUE(session.typeAndSettle("\r"));
  ASSERT_TRUE(session.typeAndSettle("f"));
  EXPECT_NE(session.output().find("\x1b[?0c", beforeEnter), std::string::npos) << "cnorm";
  ASSERT_TRUE(session.typeAndSettle("0\r"));  // the error page
  ASSERT_TRUE(session.typeAndSettle(" "));
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
  session.type("g");
  ASSERT_TRUE(session.waitForText("ciclos") && session.settle()) << session.dump();
  ASSERT_TRUE(session.typeAndSettle("3\r"));
  ASSERT_TRUE(session.typeAndSettle("0\r"));
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); }) && session.settle()) << session.dump();
  throughTheShell(session);
  session.type("s");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  const std::string& out = session.output();
  const std::size_t child = out.find("SHELL-OK");
  ASSERT_NE(child, std::string::npos);
  // The shell's own bytes are its own; the program's are all before and after them.
  EXPECT_EQ(test::unknownForms(test::kLinuxConsoleForms, std::string_view(out).substr(0, child)),
            std::vector<std::string>{});
  EXPECT_EQ(test::unknownForms(test::kLinuxConsoleForms, std::string_view(out).substr(child)),
            std::vector<std::string>{});
  const std::size_t normal = out.rfind("\x1b[?25h\x1b[?0c");
  EXPECT_TRUE(normal != std::string::npos && normal > child) << "the console's normal cursor at the end";
}

// A cursor color that would not show on the entries' backgrounds is replaced while the program
// runs, and the one the terminal told given back to the shell escape's child and at the end; a
// terminal that does not tell it gets its own again; one that shows is left as it is.
TEST_F(TerminalTypes, TheCursorsColorIsAskedSetAndGivenBackAtEveryWayOut) {
  constexpr std::string_view kQuery = "\x1b]12;?\x1b\\";
  constexpr std::string_view kProgramsColor = "\x1b]12;rgb:aa/aa/aa\x1b\\";
  constexpr std::string_view kFound = "\x1b]12;rgb:0000/0000/0000\x1b\\";
  constexpr std::string_view kReset = "\x1b]112\a";
  struct Case {
    const char* name;
    std::string answer;  // to the query; empty: none
    std::string_view givenBack;
  };
  const Case cases[] = {
      {"told as xterm tells it", "\x1b]12;rgb:0000/0000/0000\x1b\\", kFound},
      {"told with BEL", "\x1b]12;rgb:0000/0000/0000\a", kFound},
      {"not told", "", kReset},
      {"told in a form that is not sent back", "\x1b]12;black\x1b\\", kReset},
      {"told a color that shows", "\x1b]12;rgb:cccc/cccc/cccc\a", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchOptions options = withShell();
    options.replies = {{std::string(kQuery), c.answer}};
    PtySession session(options);
    ASSERT_TRUE(reachMenu(session)) << session.dump();
    throughTheShell(session);
    session.type("s");
    ASSERT_TRUE(session.waitForExit().has_value());
    const std::string& out = session.output();
    const std::size_t asked = out.find(kQuery);
    const std::size_t set = out.find(kProgramsColor);
    const std::size_t child = out.find("SHELL-OK");
    ASSERT_NE(asked, std::string::npos);
    if (c.givenBack.empty()) {
      EXPECT_EQ(set, std::string::npos);
      EXPECT_EQ(out.find("\x1b]112"), std::string::npos);
      continue;
    }
    ASSERT_NE(set, std::string::npos);
    ASSERT_NE(child, std::string::npos);
    EXPECT_LT(asked, set) << "asked before it is set";
    const std::size_t handedOver = out.rfind(c.givenBack, child);
    EXPECT_TRUE(handedOver != std::string::npos && handedOver > set) << "the child gets it back";
    EXPECT_NE(out.find(kProgramsColor, child), std::string::npos) << "set again after the child";
    EXPECT_GT(out.rfind(c.givenBack), out.rfind(kProgramsColor)) << "given back at the end";
  }
}

// Focus reports, bracketed paste and a steady cursor left by the shell escape's child are set
// back as found when the program takes the terminal back, and at its end: the blinking before
// the cursor's style, so that the style found is what stays.
TEST_F(TerminalTypes, ModesAChildLeavesOnAreSetBackAsFound) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> told;  // DECRQM answers beyond libvterm's
    std::string_view afterTheChild;
    std::string_view atTheEnd;
  };
  const Case cases[] = {
      {"found off, blinking", {}, "\x1b[?1004l\x1b[?2004l\x1b[?12h", "\x1b[?12h\x1b[1 q"},
      {"bracketed paste found on", {{"\x1b[?2004$p", "\x1b[?2004;1$y"}}, "\x1b[?1004l\x1b[?12h", "\x1b[?2004h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchOptions options = withShell("\\033[?1004h\\033[?2004h\\033[?12l");
    options.replies = c.told;
    PtySession session(options);
    ASSERT_TRUE(reachMenu(session)) << session.dump();
    throughTheShell(session);
    const std::string& out = session.output();
    const std::size_t child = out.find("SHELL-OK");
    ASSERT_NE(child, std::string::npos);
    EXPECT_NE(out.find(c.afterTheChild, child), std::string::npos) << "taken back";
    const std::size_t atMenu = out.size();
    session.type("s");
    ASSERT_TRUE(session.waitForExit().has_value());
    EXPECT_NE(out.find(c.atTheEnd, atMenu), std::string::npos) << "at the end";
    EXPECT_TRUE(session.cursorBlinks()) << "blinking as found";
  }
}

// PuTTY, by its TERM or by its own secondary device attributes under its default TERM=xterm:
// with keypad transmit mode on, its Ctrl+Left is CSI D and its Left SS3 D.
TEST_F(TerminalTypes, PuttysCtrlArrowsMoveByWordsAndItsArrowsByCharacters) {
  struct Case {
    const char* name;
    std::string term;
    std::vector<std::pair<std::string, std::string>> replies;
  };
  const Case cases[] = {
      {"TERM=putty", "putty", {}},
      {"TERM=xterm, PuTTY's answer", "xterm", {{"\x1b[>c", "\x1b[>0;136;0c"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchOptions options;
    options.environment = {{"TERM", c.term}};
    options.replies = c.replies;
    PtySession session(options);
    ASSERT_TRUE(reachMenu(session)) << session.dump();
    EXPECT_EQ(session.keySends(VTERM_KEY_LEFT), "\x1bOD") << "keypad transmit mode";
    session.type("f");
    ASSERT_TRUE(session.waitForText(kFrequencyPrompt) && session.settle()) << session.dump();
    ASSERT_TRUE(session.typeAndSettle("12 34"));
    ASSERT_TRUE(session.typeAndSettle("\x1b[D"));  // Ctrl+Left: to the start of "34"
    ASSERT_TRUE(session.typeAndSettle("9"));
    ASSERT_TRUE(session.typeAndSettle("\x1bOD"));  // Left: one character
    ASSERT_TRUE(session.typeAndSettle("8"));
    EXPECT_TRUE(session.row(9).starts_with(std::string(kFrequencyPrompt) + "12 84 ")) << session.dump();
  }
}

}  // namespace
}  // namespace meridante::e2e
