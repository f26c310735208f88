// Asking the terminal for its modes and cursor style, and reading its answers.
#include "console/terminal/FoundModes.h"

#include <string_view>
#include <variant>

#include "console/terminal/ControlSequences.h"

namespace meridante {

namespace {

struct PrivateMode {
  int number;
  std::optional<bool> FoundModes::*found;
};

constexpr PrivateMode kPrivateModes[] = {
    {25, &FoundModes::cursorShown},       {1036, &FoundModes::altSendsEscape},     {7, &FoundModes::autowrap},
    {5, &FoundModes::screenReverse},      {1, &FoundModes::cursorKeysApplication}, {66, &FoundModes::keypadApplication},
    {1049, &FoundModes::alternateScreen}, {12, &FoundModes::cursorBlink},          {1004, &FoundModes::focusReports},
    {2004, &FoundModes::bracketedPaste},
};

// DECRQM's states: set, reset, and the same for a mode that cannot be changed.
constexpr int kSet = 1;
constexpr int kReset = 2;
constexpr int kAlwaysSet = 3;
constexpr int kAlwaysReset = 4;

// DECRQSS's answer: "1$r" (or "0$r"), then the setting as it would be set, here "2 q".
constexpr std::string_view kValidReply = "$r";
constexpr std::string_view kCursorStyleFinal = " q";
constexpr char kLastCursorStyle = '6';

std::optional<int> cursorStyleOf(std::string_view text) {
  const std::size_t reply = text.find(kValidReply);
  if (reply == std::string_view::npos) return std::nullopt;
  const std::string_view setting = text.substr(reply + kValidReply.size());
  if (setting.size() != 1 + kCursorStyleFinal.size() || !setting.ends_with(kCursorStyleFinal)) return std::nullopt;
  if (setting[0] < '0' || setting[0] > kLastCursorStyle) return std::nullopt;
  return setting[0] - '0';
}

// OSC 12's answer: "12;", then the color as X names it; only the "rgb:" form with one to four
// hexadecimal digits for each of red, green and blue is taken, as it is sent back to the terminal.
constexpr std::string_view kCursorColorAnswer = "12;";
constexpr std::string_view kRgbForm = "rgb:";
constexpr std::size_t kMaxHexDigits = 4;

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::optional<std::string> cursorColorOf(std::string_view text) {
  if (!text.starts_with(kCursorColorAnswer)) return std::nullopt;
  const std::string_view color = text.substr(kCursorColorAnswer.size());
  if (!color.starts_with(kRgbForm)) return std::nullopt;
  std::string_view rest = color.substr(kRgbForm.size());
  for (int part = 0; part < 3; ++part) {
    std::size_t digits = 0;
    while (digits < rest.size() && isHexDigit(rest[digits])) ++digits;
    if (digits == 0 || digits > kMaxHexDigits) return std::nullopt;
    rest.remove_prefix(digits);
    if (part < 2) {
      if (!rest.starts_with('/')) return std::nullopt;
      rest.remove_prefix(1);
    }
  }
  if (!rest.empty()) return std::nullopt;
  return std::string(color);
}

}  // namespace

std::string foundModeQueries(bool askStrings) {
  std::string out;
  for (const PrivateMode& mode : kPrivateModes) control::appendPrivateModeQuery(out, mode.number);
  if (askStrings) out += foundStringQueries();
  return out;
}

std::string foundStringQueries() {
  return std::string(control::kCursorStyleQuery) + std::string(control::kCursorColorQuery);
}

FoundModes foundModesFrom(std::span<const TerminalReport> reports) {
  FoundModes found;
  for (const TerminalReport& report : reports) {
    if (const auto* status = std::get_if<StatusString>(&report)) {
      if (const auto style = cursorStyleOf(status->text)) found.cursorStyle = style;
    } else if (const auto* osc = std::get_if<OscReply>(&report)) {
      if (auto color = cursorColorOf(osc->text)) found.cursorColor = std::move(color);
    } else if (const auto* told = std::get_if<ModeReport>(&report)) {
      for (const PrivateMode& mode : kPrivateModes) {
        if (told->mode != mode.number) continue;
        if (told->state == kSet || told->state == kAlwaysSet) found.*mode.found = true;
        if (told->state == kReset || told->state == kAlwaysReset) found.*mode.found = false;
      }
    }
  }
  return found;
}

}  // namespace meridante
