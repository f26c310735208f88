// The color mode chosen from TERM, COLORTERM, NO_COLOR, terminfo and GNU screen, and raised by the terminal's answer.
#include <gtest/gtest.h>

#include <vector>

#include "console/terminal/ColorMode.h"

namespace meridante {
namespace {

using Value = std::optional<std::string_view>;

struct Case {
  Value term;
  Value colorterm;
  Value noColor;
  ColorMode mode;
};

TEST(ColorMode, ChoosesFromTheEnvironmentInItsOrderOfPrecedence) {
  const std::vector<Case> cases = {
      {"xterm", {}, {}, ColorMode::Ansi16},
      {"linux", {}, {}, ColorMode::Ansi16},
      {"screen", {}, {}, ColorMode::Ansi16},
      {"xterm-kitty", {}, {}, ColorMode::Ansi16},
      {"xterm-256color", {}, {}, ColorMode::Ansi256},
      {"tmux-256color", {}, {}, ColorMode::Ansi256},
      {"rxvt-unicode-256color", {}, {}, ColorMode::Ansi256},
      {"xterm-256color", "truecolor", {}, ColorMode::TrueColor},
      {"xterm", "24bit", {}, ColorMode::TrueColor},
      {"xterm-256color", "gnome-terminal", {}, ColorMode::Ansi256},
      {"xterm-256color", "", {}, ColorMode::Ansi256},
      // NO_COLOR wins over everything, but only when it has a value.
      {"xterm-256color", "truecolor", "1", ColorMode::Mono},
      {"xterm", {}, "", ColorMode::Ansi16},
      // Terminals without color.
      {"vt100", {}, {}, ColorMode::Mono},
      {"vt220", {}, {}, ColorMode::Mono},
      {"vt100-nav", {}, {}, ColorMode::Mono},
      {"linux-m", {}, {}, ColorMode::Mono},
      {"xterm-mono", {}, {}, ColorMode::Mono},
      {"ansi-mono", {}, {}, ColorMode::Mono},
      {"dumb", {}, {}, ColorMode::Mono},
      {"", {}, {}, ColorMode::Mono},
      {{}, {}, {}, ColorMode::Mono},
      {"vt100", "truecolor", {}, ColorMode::TrueColor},
      // A color terminal whose name merely contains such letters.
      {"xterm-mouse", {}, {}, ColorMode::Ansi16},
      {"vt1000", {}, {}, ColorMode::Ansi16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseColorMode(c.term, c.colorterm, c.noColor), c.mode)
        << "TERM=" << c.term.value_or("(unset)") << " COLORTERM=" << c.colorterm.value_or("(unset)")
        << " NO_COLOR=" << c.noColor.value_or("(unset)");
  }
}

// With a terminfo entry its color count decides instead of the name; NO_COLOR and COLORTERM
// still come first.
TEST(ColorMode, ATerminfoEntryDecidesInsteadOfTheName) {
  struct EntryCase {
    Value term;
    Value colorterm;
    Value noColor;
    std::optional<int> colors;
    ColorMode mode;
  };
  const EntryCase cases[] = {
      {"xterm", {}, {}, 8, ColorMode::Ansi16},
      {"screen", {}, {}, 8, ColorMode::Ansi16},
      {"xterm-256color", {}, {}, 256, ColorMode::Ansi256},
      {"xterm-88color", {}, {}, 88, ColorMode::Ansi16},
      {"xterm-direct", {}, {}, 1 << 24, ColorMode::TrueColor},
      {"vt100", {}, {}, 0, ColorMode::Mono},
      {"my-256color-without-color", {}, {}, 0, ColorMode::Mono},
      {"vt340", {}, {}, 16, ColorMode::Ansi16},  // a name the list would take as monochrome
      {"xterm", "truecolor", {}, 8, ColorMode::TrueColor},
      {"xterm-256color", {}, "1", 256, ColorMode::Mono},
      {"", {}, {}, 256, ColorMode::Mono},
      {"vt100", {}, {}, std::nullopt, ColorMode::Mono},  // no entry: by the name
  };
  for (const EntryCase& c : cases) {
    EXPECT_EQ(chooseColorMode(c.term, c.colorterm, c.noColor, c.colors), c.mode)
        << "TERM=" << c.term.value_or("(unset)") << " colors=" << c.colors.value_or(-1);
  }
}

// GNU screen shows no 24-bit color: there COLORTERM, which the desktop terminal outside exported,
// does not decide, and a direct-color entry gives the palette.
TEST(ColorMode, InsideGnuScreenWhatScreenShowsDecides) {
  struct ScreenCase {
    Value sty;
    Value term;
    Value tmux;
    Value colorterm;
    std::optional<int> colors;
    bool inside;
    ColorMode mode;
  };
  const ScreenCase cases[] = {
      {"1234.pts-0.host", "screen", {}, "truecolor", 8, true, ColorMode::Ansi16},
      {"1234.pts-0.host", "screen.xterm-256color", {}, "truecolor", 256, true, ColorMode::Ansi256},
      {"1234.pts-0.host", "xterm-direct", {}, "24bit", 1 << 24, true, ColorMode::Ansi256},
      {{}, "screen-256color", {}, "truecolor", 256, true, ColorMode::Ansi256},  // over ssh: no STY
      {{}, "screen", {}, "truecolor", std::nullopt, true, ColorMode::Ansi16},   // no entry: by the name
      {"", "screen", {}, "truecolor", 8, true, ColorMode::Ansi16},
      // tmux's own TERM can be "screen": tmux shows 24-bit color where the terminal does.
      {{}, "screen", "/tmp/tmux-1000/default,1,0", "truecolor", 8, false, ColorMode::TrueColor},
      {{}, "screenplay", {}, "truecolor", 8, false, ColorMode::TrueColor},
      {{}, "xterm-256color", {}, "truecolor", 256, false, ColorMode::TrueColor},
  };
  for (const ScreenCase& c : cases) {
    const bool inside = insideGnuScreen(c.sty, c.term, c.tmux);
    EXPECT_EQ(inside, c.inside) << "STY=" << c.sty.value_or("(unset)") << " TERM=" << c.term.value_or("(unset)");
    EXPECT_EQ(chooseColorMode(c.term, c.colorterm, {}, c.colors, inside), c.mode) << "TERM=" << c.term.value_or("");
  }
}

// The probe's answer raises the mode: to 24-bit where the color came back as set, to the
// 256-color palette where it came back as an entry of it (xterm without 24-bit color, for a TERM
// whose entry has 8 colors).
TEST(ColorMode, TheTerminalIsAskedForTwentyFourBitsOnlyBelowItAndRaisedOnlyByAnAnswerCarryingItBack) {
  struct AskCase {
    bool modeGiven;
    ColorMode chosen;
    std::optional<bool> answer;
    std::optional<bool> palette;
    bool asked;
    ColorMode result;
  };
  const AskCase cases[] = {
      {false, ColorMode::Ansi16, true, false, true, ColorMode::TrueColor},
      {false, ColorMode::Ansi256, true, false, true, ColorMode::TrueColor},
      {false, ColorMode::Ansi16, false, false, true, ColorMode::Ansi16},
      {false, ColorMode::Ansi16, false, true, true, ColorMode::Ansi256},
      {false, ColorMode::Ansi256, false, true, true, ColorMode::Ansi256},
      {false, ColorMode::Ansi256, std::nullopt, std::nullopt, true, ColorMode::Ansi256},  // no answer
      {false, ColorMode::Mono, true, true, false, ColorMode::Mono},             // NO_COLOR, or no color at all
      {false, ColorMode::TrueColor, true, false, false, ColorMode::TrueColor},  // COLORTERM
      {true, ColorMode::Ansi16, true, false, false, ColorMode::Ansi16},         // --colors=16
      {true, ColorMode::Ansi16, false, true, false, ColorMode::Ansi16},
  };
  for (const AskCase& c : cases) {
    const bool asked = asksForTrueColor(c.modeGiven, c.chosen);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(colorModeAfterAnswer(c.chosen, asked, c.answer, c.palette), c.result);
  }
}

}  // namespace
}  // namespace meridante
