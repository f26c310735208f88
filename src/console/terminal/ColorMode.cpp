// The color mode's choice from TERM, COLORTERM, NO_COLOR, terminfo and GNU screen, and the terminal's answer.
#include "console/terminal/ColorMode.h"

#include <algorithm>
#include <array>

namespace meridante {

namespace {

// The color counts of terminfo entries: direct color (xterm-direct), a 256-color palette,
// the eight ANSI colors (whose bright forms every color terminal shows).
constexpr int kDirectColors = 1 << 24;
constexpr int kPaletteColors = 256;
constexpr int kAnsiColors = 8;

// Terminal types (the part of TERM before the first "-") that have no color.
constexpr std::array<std::string_view, 13> kMonochromeTypes = {
    "dumb", "vt52", "vt100", "vt102", "vt125", "vt131", "vt132", "vt200", "vt220", "vt320", "vt420", "vt510", "vt520",
};

// Variant parts of a terminfo name ("linux-m", "xterm-mono", "ansi-mono", "vt100-nav-m")
// that mark the monochrome entry of a color terminal.
constexpr std::array<std::string_view, 3> kMonochromeVariants = {"m", "mono", "nocolor"};

bool namesMonochromeTerminal(std::string_view term) {
  if (term.empty()) return true;
  const std::size_t dash = term.find('-');
  const std::string_view type = term.substr(0, dash);
  if (std::find(kMonochromeTypes.begin(), kMonochromeTypes.end(), type) != kMonochromeTypes.end()) return true;
  std::size_t start = dash;
  while (start != std::string_view::npos) {
    const std::size_t next = term.find('-', start + 1);
    const std::string_view part = term.substr(start + 1, next == std::string_view::npos ? next : next - start - 1);
    if (std::find(kMonochromeVariants.begin(), kMonochromeVariants.end(), part) != kMonochromeVariants.end()) {
      return true;
    }
    start = next;
  }
  return false;
}

bool isSet(std::optional<std::string_view> value) { return value && !value->empty(); }

}  // namespace

ColorMode chooseColorMode(std::optional<std::string_view> term, std::optional<std::string_view> colorterm,
                          std::optional<std::string_view> noColor, std::optional<int> terminfoColors,
                          bool insideGnuScreen) {
  if (isSet(noColor)) return ColorMode::Mono;
  const ColorMode deepest = insideGnuScreen ? ColorMode::Ansi256 : ColorMode::TrueColor;
  if (colorterm && (*colorterm == "truecolor" || *colorterm == "24bit") && !insideGnuScreen)
    return ColorMode::TrueColor;
  if (!term || term->empty()) return ColorMode::Mono;
  if (terminfoColors) {
    if (*terminfoColors >= kDirectColors) return deepest;
    if (*terminfoColors >= kPaletteColors) return ColorMode::Ansi256;
    if (*terminfoColors >= kAnsiColors) return ColorMode::Ansi16;
    return ColorMode::Mono;
  }
  if (namesMonochromeTerminal(*term)) return ColorMode::Mono;
  if (term->find("256color") != std::string_view::npos) return ColorMode::Ansi256;
  return ColorMode::Ansi16;
}

bool insideGnuScreen(std::optional<std::string_view> sty, std::optional<std::string_view> term,
                     std::optional<std::string_view> tmux) {
  if (isSet(sty)) return true;
  if (!term || isSet(tmux)) return false;
  constexpr std::string_view kScreen = "screen";
  return term->substr(0, kScreen.size()) == kScreen &&
         (term->size() == kScreen.size() || (*term)[kScreen.size()] == '.' || (*term)[kScreen.size()] == '-');
}

bool asksForTrueColor(bool modeGiven, ColorMode chosen) {
  return !modeGiven && (chosen == ColorMode::Ansi16 || chosen == ColorMode::Ansi256);
}

ColorMode colorModeAfterAnswer(ColorMode chosen, bool asked, std::optional<bool> answeredTrueColor,
                               std::optional<bool> answeredPalette) {
  if (!asked) return chosen;
  if (answeredTrueColor == true) return ColorMode::TrueColor;
  if (answeredPalette == true && chosen == ColorMode::Ansi16) return ColorMode::Ansi256;
  return chosen;
}

}  // namespace meridante
