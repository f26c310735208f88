// The colour mode chosen from TERM, COLORTERM and NO_COLOR.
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
      // Terminals without colour.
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
      // A colour terminal whose name merely contains such letters.
      {"xterm-mouse", {}, {}, ColorMode::Ansi16},
      {"vt1000", {}, {}, ColorMode::Ansi16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseColorMode(c.term, c.colorterm, c.noColor), c.mode)
        << "TERM=" << c.term.value_or("(unset)") << " COLORTERM=" << c.colorterm.value_or("(unset)")
        << " NO_COLOR=" << c.noColor.value_or("(unset)");
  }
}

}  // namespace
}  // namespace meridante
