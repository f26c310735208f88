// The colors that pages print in, each named after what it marks on the page.
#pragma once

#include <cstdint>

namespace meridante {

// Every color that a page sets is a foreground on background 1 (blue).
inline constexpr int kPageBackground = 1;

// A foreground index, 0-15, or 16-31 for 0-15 blinking; a type of its own, so that a page
// names the role of each run rather than its number.
enum class PageColor : std::uint8_t {};

inline constexpr PageColor kBody{7};           // light grey: frames, body text, content pages' space prompts
inline constexpr PageColor kKeyLetter{15};     // bright white: the letter of a choice key inside its word
inline constexpr PageColor kName{15};          // bright white: the names and the address on the credits page
inline constexpr PageColor kVersionTag{15};    // bright white: the version after the title
inline constexpr PageColor kTerm{3};           // cyan: a term being defined
inline constexpr PageColor kFormula{12};       // light red: formulas, formula symbols and signal traces
inline constexpr PageColor kBanner{11};        // light cyan: the maker's opening banner
inline constexpr PageColor kTitlePrompt{11};   // light cyan: the space prompt of the title screen
inline constexpr PageColor kFreewareTag{26};   // light green, blinking
inline constexpr PageColor kShellMessage{27};  // light cyan, blinking: shown while the shell runs

constexpr int foregroundOf(PageColor color) { return static_cast<int>(color); }

}  // namespace meridante
