// The fixed control sequences the renderer sends to the terminal.
#pragma once

#include <string_view>

namespace meridante::control {

inline constexpr std::string_view kCsi = "\x1b[";
inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
// DECSCUSR: steady block, steady underline, and the terminal's own shape.
inline constexpr std::string_view kBlockCursor = "\x1b[2 q";
inline constexpr std::string_view kUnderlineCursor = "\x1b[4 q";
inline constexpr std::string_view kDefaultCursor = "\x1b[0 q";
// xterm's metaSendsEscape: Alt+key arrives as ESC and the key.
inline constexpr std::string_view kAltSendsEscapeOn = "\x1b[?1036h";
inline constexpr std::string_view kAltSendsEscapeOff = "\x1b[?1036l";
// DECAWM: with autowrap off, writing the last column never moves to the next row.
inline constexpr std::string_view kAutowrapOff = "\x1b[?7l";
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";
inline constexpr std::string_view kResetAttributes = "\x1b[0m";
inline constexpr std::string_view kCursorHome = "\x1b[H";
inline constexpr std::string_view kEraseDisplay = "\x1b[2J";
// DECSTBM without parameters: the scroll margins are the whole screen; homes the cursor.
inline constexpr std::string_view kResetMargins = "\x1b[r";
inline constexpr char kCarriageReturn = '\r';
inline constexpr char kBackspace = '\b';
inline constexpr char kLineFeed = '\n';  // always after a carriage return, so output translation cannot matter
inline constexpr char kCursorForward = 'C';   // CUF, after CSI and a count
inline constexpr char kCursorBackward = 'D';  // CUB
inline constexpr char kCursorPosition = 'H';  // CUP
// ECH: blanks cells from the cursor on in the current background colour; the cursor stays.
inline constexpr char kEraseCharacters = 'X';
inline constexpr char kSelectGraphicRendition = 'm';

}  // namespace meridante::control
