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
  bool operator==(const FoundModes&) const = default;
};

// The questions, to be sent before the program changes anything: DECRQM for each private mode
// above, then DECRQSS for the cursor style when askCursorStyle (not inside a multiplexer, which
// would pass the string on to the terminal outside it, or swallow it).
std::string foundModeQueries(bool askCursorStyle);

// What the answers among the reports tell; an answer that does not fit is no answer.
FoundModes foundModesFrom(std::span<const TerminalReport> reports);

}  // namespace meridante
