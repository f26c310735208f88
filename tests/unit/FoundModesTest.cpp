// Tests of the questions about the terminal's own settings and the reading of its answers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EmulatedTerminal.h"
#include "console/terminal/FoundModes.h"
#include "console/terminal/KeyDecoder.h"

namespace meridante {
namespace {

// What a terminal left in a given state answers, read as the program reads it.
FoundModes askedOf(std::string_view userState) {
  EmulatedTerminal terminal(25, 80);
  terminal.write(userState);
  terminal.write(foundModeQueries(true));
  KeyDecoder decoder;
  // The answers come while the start-up queries wait for theirs.
  decoder.expectReplies(true);
  decoder.feed(terminal.takeAnswers(), 0);
  std::vector<TerminalReport> reports;
  while (auto report = decoder.nextReport()) reports.push_back(std::move(*report));
  EXPECT_EQ(decoder.nextKey(), std::nullopt) << "an answer read as a key";
  return foundModesFrom(reports);
}

TEST(FoundModes, ATerminalsAnswersTellItsSettingsAsTheyWere) {
  // This libvterm does not know Alt's mode, the keypad's or the alternate screen's: not known.
  struct Case {
    const char* name;
    std::string userState;
    FoundModes expected;
  };
  const Case cases[] = {
      {"as a terminal starts",
       "",
       {.cursorStyle = 1,
        .cursorShown = true,
        .autowrap = true,
        .screenReverse = false,
        .cursorKeysApplication = false,
        .cursorBlink = true,
        .focusReports = false,
        .bracketedPaste = false}},
      {"as a user left it",
       "\x1b[4 q\x1b[?25l\x1b[?7l\x1b[?5h\x1b[?1h\x1b[?1004h\x1b[?2004h",
       {.cursorStyle = 4,
        .cursorShown = false,
        .autowrap = false,
        .screenReverse = true,
        .cursorKeysApplication = true,
        .cursorBlink = false,
        .focusReports = true,
        .bracketedPaste = true}},
  };
  for (const Case& c : cases) EXPECT_EQ(askedOf(c.userState), c.expected) << c.name;
}

TEST(FoundModes, AnAnswerThatDoesNotFitIsNoAnswer) {
  const auto mode = [](int number, int state) { return TerminalReport{ModeReport{.mode = number, .state = state}}; };
  const auto status = [](std::string text) { return TerminalReport{StatusString{std::move(text)}}; };
  const auto osc = [](std::string text) { return TerminalReport{OscReply{std::move(text)}}; };
  const std::vector<TerminalReport> reports = {
      mode(1036, 3),                 // set for good
      mode(7, 4),                    // reset for good
      mode(5, 0),                    // not known
      mode(25, 9),                   // no such state
      mode(1005, 1),                 // not asked
      status("0$r"),                 // refused
      status("1$r7 q"),              // no such style
      status("1$r12 q"),             // no such style
      status("1$r0;48:2::1:2:3m"),   // another setting
      osc("11;rgb:0000/0000/0000"),  // another color
      osc("12;red"),                 // a name, not sent back
      osc("12;rgb:ff/ff"),           // two parts
      osc("12;rgb:fffff/0/0"),       // five digits
      osc("12;rgb:0/0/0\x1b[2J"),    // more after it
  };
  FoundModes expected;
  expected.altSendsEscape = true;
  expected.autowrap = false;
  EXPECT_EQ(foundModesFrom(reports), expected);
  EXPECT_EQ(foundModesFrom(std::vector{status("1$r2 q")}).cursorStyle, 2);
  EXPECT_EQ(foundModesFrom(std::vector{osc("12;rgb:0000/cc/F")}).cursorColor, "rgb:0000/cc/F");
  EXPECT_EQ(foundModeQueries(false).find("\x1bP"), std::string::npos) << "no string inside a multiplexer";
  EXPECT_EQ(foundModeQueries(false).find("\x1b]"), std::string::npos) << "no string inside a multiplexer";
}

}  // namespace
}  // namespace meridante
