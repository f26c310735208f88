// The terminal's own settings that the program changes, as the terminal told them at start.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "console/terminal/TerminalReport.h"

namespace meridante {

// Each is empty where the terminal did not tell.
struct FoundModes {
  std::optional<int> cursorStyle{};             // DECSCUSR's parameter, 0-6 (blinking, shape)
  std::optional<bool> cursorShown{};            // DECTCEM
  std::optional<bool> altSendsEscape{};         // xterm's metaSendsEscape
  std::optional<bool> autowrap{};               // DECAWM
  std::optional<bool> screenReverse{};          // DECSCNM
  std::optional<bool> cursorKeysApplication{};  // DECCKM
  std::optional<bool> keypadApplication{};      // DECNKM
  std::optional<bool> alternateScreen{};        // the alternate screen, with the cursor saved
  std::optional<bool> cursorBlink{};            // xterm's blinking cursor mode (12)
  std::optional<bool> focusReports{};           // focus in and out reported (1004)
  std::optional<bool> bracketedPaste{};         // pasted text between markers (2004)
  // The cursor's color as the terminal gave it (OSC 12), checked to be an X color "rgb:" form.
  std::optional<std::string> cursorColor{};
  bool operator==(const FoundModes&) const = default;
};

// The questions, to be sent before the program changes anything: DECRQM for each private mode
// above, then, when askStrings, DECRQSS for the cursor style and OSC 12 for its color (not to a
// terminal that would print strings, nor inside a multiplexer, which would pass them on to the
// terminal outside it, or swallow them).
std::string foundModeQueries(bool askStrings);
// The strings of foundModeQueries alone, for a terminal found to take them once it answered.
std::string foundStringQueries();

// What the answers among the reports tell; an answer that does not fit is no answer.
FoundModes foundModesFrom(std::span<const TerminalReport> reports);

}  // namespace meridante
