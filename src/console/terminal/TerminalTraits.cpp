// Deciding the terminal's dialect and traits from its TERM, terminfo entry and answers.
#include "console/terminal/TerminalTraits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "console/terminal/CgaPalette.h"

namespace meridante {
namespace {

// The first device attribute of a VT220.
constexpr int kVt220Class = 62;
constexpr int kPuttySecondary[] = {0, 136, 0};
// The Linux console's own cursor forms, as its terminfo entry names them (cnorm, cvvis), for a
// system without that entry: the cursor style sequence of other terminals has an intermediate
// byte, which the console's parser ends the sequence at, printing its final byte.
constexpr std::string_view kLinuxNormalCursor = "\x1b[?25h\x1b[?0c";
constexpr std::string_view kLinuxVisibleCursor = "\x1b[?25h\x1b[?8c";
// Blue, the calculators' background (the plot band's is black).
constexpr std::size_t kEntryBackground = 1;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// WCAG's contrast between two relative luminances; 3 is the least for a mark that must be seen.
constexpr double kLeastContrast = 3.0;
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A channel's level, 0-1, as sRGB gives it, in linear light.
double linearLevel(double level) { return level <= 0.04045 ? level / 12.92 : std::pow((level + 0.055) / 1.055, 2.4); }

double luminance(double r, double g, double b) {
  return 0.2126 * linearLevel(r) + 0.7152 * linearLevel(g) + 0.0722 * linearLevel(b);
}

// The levels of an X color's "rgb:" form, each 0-1 whatever its number of digits.
std::optional<std::array<double, 3>> levelsOf(std::string_view color) {
  constexpr std::string_view kRgbForm = "rgb:";
  if (!color.starts_with(kRgbForm)) return std::nullopt;
  color.remove_prefix(kRgbForm.size());
  std::array<double, 3> levels{};
  for (std::size_t part = 0; part < levels.size(); ++part) {
    const std::size_t end = part + 1 < levels.size() ? color.find('/') : color.size();
    const std::string_view digits = color.substr(0, end);
    unsigned value = 0;
    const auto [at, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || at != digits.data() + digits.size() || digits.empty() || digits.size() > 4) {
      return std::nullopt;
    }
    levels[part] = value / (std::pow(16.0, static_cast<double>(digits.size())) - 1);
    color.remove_prefix(end == std::string_view::npos ? color.size() : std::min(color.size(), end + 1));
  }
  return levels;
}

}  // namespace

bool cursorColorShows(const std::optional<std::string>& told) {
  if (!told) return false;
  const auto levels = levelsOf(*told);
  if (!levels) return false;
  const double cursor = luminance((*levels)[0], (*levels)[1], (*levels)[2]);
  const Rgb& blue = kCgaRgb[kEntryBackground];
  const double background = luminance(blue.r / 255.0, blue.g / 255.0, blue.b / 255.0);
  return contrast(cursor, background) >= kLeastContrast && contrast(cursor, 0.0) >= kLeastContrast;
}

bool stringsNamedBy(std::string_view value) {
  for (std::size_t at = value.find('\x1b'); at != std::string_view::npos; at = value.find('\x1b', at + 1)) {
    const std::string_view rest = value.substr(at + 1);
    if (rest.starts_with('P')) return true;
    if (rest.size() >= 2 && rest[0] == ']' && isDigit(rest[1])) return true;
  }
  return false;
}

TerminalDialect dialectOfTerm(std::optional<std::string_view> term) {
  if (!term) return TerminalDialect::Terminal;
  return *term == "linux" || term->starts_with("linux-") ? TerminalDialect::LinuxConsole : TerminalDialect::Terminal;
}

TerminalTraits traitsOf(TerminalDialect dialect, const std::optional<TerminalEntry>& entry) {
  TerminalTraits traits;
  traits.dialect = dialect;
  if (dialect == TerminalDialect::LinuxConsole) {
    const bool named = entry && !entry->normalCursor.empty() && !entry->visibleCursor.empty();
    traits.normalCursor = named ? entry->normalCursor : kLinuxNormalCursor;
    traits.visibleCursor = named ? entry->visibleCursor : kLinuxVisibleCursor;
  }
  if (!entry) return traits;
  // Both or neither: a mode the program could not end is never turned on.
  if (!entry->keypadTransmit.empty() && !entry->keypadLocal.empty()) {
    traits.keypadTransmit = entry->keypadTransmit;
    traits.keypadLocal = entry->keypadLocal;
  }
  return traits;
}

bool takesStrings(TerminalDialect dialect, const std::optional<TerminalEntry>& entry,
                  const std::optional<std::vector<int>>& deviceAttributes) {
  if (dialect != TerminalDialect::Terminal) return false;
  if (entry && entry->namesStrings) return true;
  return deviceAttributes && !deviceAttributes->empty() && deviceAttributes->front() >= kVt220Class;
}

bool isPutty(std::optional<std::string_view> term, const std::optional<std::vector<int>>& secondaryAttributes) {
  if (term && (*term == "putty" || term->starts_with("putty-"))) return true;
  return secondaryAttributes && std::equal(secondaryAttributes->begin(), secondaryAttributes->end(),
                                           std::begin(kPuttySecondary), std::end(kPuttySecondary));
}

bool setsApplicationCursorKeys(std::string_view keypadTransmit) {
  return keypadTransmit.find("\x1b[?1h") != std::string_view::npos;
}

}  // namespace meridante
