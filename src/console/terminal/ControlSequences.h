// The control sequences sent to the terminal: every fixed one, and the cursor position built from its row and column.
#pragma once

#include <string>
#include <string_view>

namespace meridante::control {

inline constexpr std::string_view kCsi = "\x1b[";
inline constexpr std::string_view kBell = "\a";
inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
// DECSCUSR: steady block and steady underline. The underline is the one mark for the line
// editor's cursor and for the cursor handed to a child program: steady, as a terminal shows it
// when the user has turned blinking off, and so it never flickers.
inline constexpr std::string_view kBlockCursor = "\x1b[2 q";
inline constexpr std::string_view kUnderlineCursor = "\x1b[4 q";
// DECSCUSR with a parameter of the terminal's: as DECRQSS told it, or 0, the terminal's own.
void appendCursorStyle(std::string& out, int style);
// DECSC and DECRC: the cursor, with the colors, saved and restored.
inline constexpr std::string_view kSaveCursor = "\x1b" "7";
inline constexpr std::string_view kRestoreCursor = "\x1b" "8";
// xterm's metaSendsEscape: Alt+key arrives as ESC and the key.
inline constexpr std::string_view kAltSendsEscapeOn = "\x1b[?1036h";
inline constexpr std::string_view kAltSendsEscapeOff = "\x1b[?1036l";
// DECAWM: with autowrap off, writing the last column never moves to the next row.
inline constexpr std::string_view kAutowrapOff = "\x1b[?7l";
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";
// Mouse reporting off, in every mode a program that ended badly may have left on: X10 clicks,
// normal, highlight, button-event and any-event tracking, and the UTF-8, SGR and urxvt report
// forms. Nothing turns it on again. The Linux console knows only the first two.
inline constexpr std::string_view kMouseReportingOff =
    "\x1b[?9l\x1b[?1000l\x1b[?1001l\x1b[?1002l\x1b[?1003l\x1b[?1005l\x1b[?1006l\x1b[?1015l";
inline constexpr std::string_view kLinuxMouseReportingOff = "\x1b[?9l\x1b[?1000l";
// The kitty keyboard protocol: push flags 0 (keys as the legacy sequences) onto the terminal's
// stack, and pop them again, so that the flags found are the flags given back.
inline constexpr std::string_view kKeyboardFlagsPush = "\x1b[>0u";
inline constexpr std::string_view kKeyboardFlagsPop = "\x1b[<u";
inline constexpr std::string_view kResetAttributes = "\x1b[0m";
inline constexpr std::string_view kCursorHome = "\x1b[H";
inline constexpr std::string_view kEraseDisplay = "\x1b[2J";
// EL 0 and ED 0: from the cursor to the end of its row, and to the end of the display; ED 1:
// from the start of the display to the cursor, its cell included.
inline constexpr std::string_view kEraseLineRight = "\x1b[K";
inline constexpr std::string_view kEraseBelow = "\x1b[J";
inline constexpr std::string_view kEraseAbove = "\x1b[1J";
// The cursor home, then the whole display erased: text and sixel images alike.
inline constexpr std::string_view kHomeAndErase = "\x1b[H\x1b[2J";
// DECSTBM without parameters: the scroll margins are the whole screen; homes the cursor.
inline constexpr std::string_view kResetMargins = "\x1b[r";
// IRM off: characters written replace those under them instead of pushing them right.
inline constexpr std::string_view kInsertModeOff = "\x1b[4l";
// DECOM off: cursor positions count from the top of the screen, not of the scroll margins.
inline constexpr std::string_view kOriginModeOff = "\x1b[?6l";
// DECLRMM off: no left and right margins.
inline constexpr std::string_view kLeftRightMarginsOff = "\x1b[?69l";
// DECSCNM off: the screen's colors are not swapped; on, as a user may have it.
inline constexpr std::string_view kScreenReverseOff = "\x1b[?5l";
inline constexpr std::string_view kScreenReverseOn = "\x1b[?5h";
// What a child program may leave on: the alternate screen (left with the cursor restored as it
// was saved), cursor keys and keypad in their application modes (DECCKM, DECKPNM to leave).
inline constexpr std::string_view kAlternateScreenOff = "\x1b[?1049l";
inline constexpr std::string_view kCursorKeysNormal = "\x1b[?1l";
inline constexpr std::string_view kKeypadNumeric = "\x1b>";
inline constexpr std::string_view kCursorKeysApplication = "\x1b[?1h";
inline constexpr std::string_view kKeypadApplication = "\x1b=";
// Modes a child may leave on that the program sets back as found: focus reports, bracketed
// paste, xterm's blinking cursor.
inline constexpr int kFocusReportsMode = 1004;
inline constexpr int kBracketedPasteMode = 2004;
inline constexpr int kCursorBlinkMode = 12;
// Sets (h) or resets (l) a private mode.
void appendPrivateMode(std::string& out, int mode, bool on);
// SCS: G0 as the DEC special graphics set (lines and shades in place of the bytes 0x5F-0x7E), and
// as ASCII again. Only G0 is designated: G1 may be what shows the bytes from 0xA0 on.
inline constexpr std::string_view kG0DecGraphics = "\x1b(0";
inline constexpr std::string_view kG0Ascii = "\x1b(B";
// SI (locking shift 0): G0 in use, whatever a program left shifted to G1.
inline constexpr std::string_view kShiftIn = "\x0f";
// CAN: ends any control sequence in progress.
inline constexpr std::string_view kCancel = "\x18";

// Queries, and what the answers are.
// DSR 6: the cursor position, answered as CSI row ; column R.
inline constexpr std::string_view kCursorPositionQuery = "\x1b[6n";
// XTWINOPS 16: the character cell's size in pixels, answered as CSI 6 ; height ; width t.
inline constexpr std::string_view kCellSizeQuery = "\x1b[16t";
// A one-pixel RGB image that is only checked, never stored: a terminal with the kitty graphics
// protocol answers OK (or an error) under the id.
inline constexpr std::string_view kKittyGraphicsQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// DECRQM for a private mode (CSI ? mode $ p), answered as CSI ? mode ; state $ y.
void appendPrivateModeQuery(std::string& out, int mode);
// DECRQSS for the cursor style (DECSCUSR), answered as DCS 1 $ r style SP q ST.
inline constexpr std::string_view kCursorStyleQuery = "\x1bP$q q\x1b\\";
// OSC 12 asked: the cursor's color, answered as OSC 12 ; color and the query's own end.
inline constexpr std::string_view kCursorColorQuery = "\x1b]12;?\x1b\\";
// OSC 12 with a color, and OSC 112: the cursor's color set, and reset to the terminal's own. The
// reset ends in BEL: rxvt-unicode ends a command without parameters at the ESC of an ST and
// prints its backslash.
inline constexpr std::string_view kCursorColorSet = "\x1b]12;";
inline constexpr std::string_view kCursorColorReset = "\x1b]112\a";
// ST: the end of a string.
inline constexpr std::string_view kStringTerminator = "\x1b\\";
// DA2: the secondary device attributes, the terminal's type and version.
inline constexpr std::string_view kSecondaryAttributesQuery = "\x1b[>c";
// DA1: the primary device attributes, which every terminal answers.
inline constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";
// The 24-bit color probe: a direct background color set, asked back with DECRQSS for SGR
// (DCS $ q m ST), the attributes reset. A terminal with 24-bit color answers with the color as
// it was set; one that maps it to a palette answers with the palette's index.
inline constexpr std::string_view kTrueColorProbe = "\x1b[48;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m";

inline constexpr char kCarriageReturn = '\r';
inline constexpr char kBackspace = '\b';
// After a carriage return, or alone where the output translation makes it a carriage return and a
// line feed (the renderer is told).
inline constexpr char kLineFeed = '\n';
inline constexpr char kCursorForward = 'C';   // CUF, after CSI and a count
inline constexpr char kCursorBackward = 'D';  // CUB
inline constexpr char kCursorPosition = 'H';  // CUP
// ECH: blanks cells from the cursor on in the current background color; the cursor stays.
inline constexpr char kEraseCharacters = 'X';
inline constexpr char kSelectGraphicRendition = 'm';

// The decimal digits of n.
void appendNumber(std::string& out, int n);
// CUP to a row and column from 1, in its shortest form: the parameters left out where they are 1.
void appendCursorPosition(std::string& out, int row, int column);

}  // namespace meridante::control
