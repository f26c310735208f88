// The colours that pages print in, each named after what it marks on the page.
#pragma once

#include <cstdint>

namespace meridante {

// Every colour that a page sets is a foreground on background 1 (blue).
inline constexpr int kPageBackground = 1;

// A foreground index, 0-15, or 16-31 for 0-15 blinking; a type of its own, so that a page
// names the role of each run rather than its number.
enum class PageColour : std::uint8_t {};

inline constexpr PageColour kBody{7};           // light grey: frames, body text, content pages' space prompts
inline constexpr PageColour kKeyLetter{15};     // bright white: the letter of a choice key inside its word
inline constexpr PageColour kName{15};          // bright white: the names and the address on the credits page
inline constexpr PageColour kVersionTag{15};    // bright white: the version after the title
inline constexpr PageColour kTerm{3};           // cyan: a term being defined
inline constexpr PageColour kFormula{12};       // light red: formulas, formula symbols and signal traces
inline constexpr PageColour kBanner{11};        // light cyan: the maker's opening banner
inline constexpr PageColour kTitlePrompt{11};   // light cyan: the space prompt of the title screen
inline constexpr PageColour kFreewareTag{26};   // light green, blinking
inline constexpr PageColour kShellMessage{27};  // light cyan, blinking: shown while the shell runs

constexpr int foregroundOf(PageColour colour) { return static_cast<int>(colour); }

}  // namespace meridante
